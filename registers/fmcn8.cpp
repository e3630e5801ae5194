/*
 * Lists combined-nomenclature codes, lets one be picked with its years of validity, and edits a
 * code on a bound form. The list works on the main data's shared quCN8Koodid dataset, held by a
 * keeper for the life of the form. A code can also be taken from a second chooser: its values are
 * copied out, the list is searched for the same code, and the row is then appended or overwritten.
 * The edit form gets a function for opening the viewer's address, so it does not itself know where
 * addresses go.
 */
#include "registers/fmcn8.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmcn8listyld.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using namespace zq::util;

namespace zq::registers {

namespace {

// Only web addresses leave the program.
void openInBrowser(const QString& address) {
    const QUrl url(address);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace

TfmCN8List::TfmCN8List(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                       bool browse, int mode, TCN8AddressOpener* addresses)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_addresses(addresses)
    , m_quCN8Koodid(laduMainDataOf(services, _("KN koode ei saa avada")).MainData().quCN8Koodid()) {
    setObjectName(QStringLiteral("fmCN8List"));
    setWindowTitle(_("KN koodid (CN 8)"));
    // The keeper is made before the rules are applied and the dataset is attached to the grid.
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_quCN8Koodid);
    followCN8Rules(m_quCN8Koodid);
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    if (btLias)
        btLias->setToolTip(_("Lisa käsitsi"));
    btLisaKeskBaasist = new QPushButton(_("Lisa kesk&baasist"), Panel1);
    btLisaKeskBaasist->setObjectName(QStringLiteral("btLisaKeskBaasist"));
    // The button stays visible but disabled, with the reason in its tooltip. Its handler is
    // connected all the same and can also be called directly.
    btLisaKeskBaasist->setEnabled(false);
    btLisaKeskBaasist->setToolTip(
        _("Vali lisamiseks kesksest andmebaasist: keelatud kuna tarkvara arendaja ei pea enam moistlikuks "
          "vastavat baasi uleval pidada"));
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(btLisaKeskBaasist);
    zq::ui::connectGuarded(btLisaKeskBaasist, &QPushButton::clicked, this,
                           &TfmCN8List::btLisaKeskBaasistClick);
    DataSource1->setDataSet(&m_quCN8Koodid);
    resize(640, 400);
}

TfmCN8List::~TfmCN8List() {
    // The destructor body runs before the members are destroyed, so the grid is off the dataset by
    // the time the keeper is released.
    DataSource1->setDataSet(nullptr);
}

void TfmCN8List::BuildSelectSQL(QStringList& lines) {
    // The collation is looked up only when there is main data and the dataset has a transaction;
    // otherwise an empty string is passed on.
    const QString collate = Services().dmMainData && m_quCN8Koodid.transaction()
                                ? Services().dmMainData->GetDbCollate(m_quCN8Koodid)
                                : QString();
    lines << boundSearchLines(*this, cn8Select(edKood->text(), edNimi->text(), collate));
}

void TfmCN8List::SetResult() {
    zq::db::DataSet& ds = m_quCN8Koodid;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("CN8")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
    // The years stay QVariants, so a missing year remains null and btLisaKeskBaasistClick can tell
    // it from a real value.
    ResultAlatesAasta = ds.value(QStringLiteral("ALATES_AASTA"));
    ResultKuniAasta = ds.value(QStringLiteral("KUNI_AASTA"));
}

void TfmCN8List::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

void TfmCN8List::AfterQueryOpen() {
    for (const auto& [name, label] :
         {std::pair{"CN8", "Kood"}, std::pair{"NIMI", "Kirjeldus"}, std::pair{"ALATES_AASTA", "AlatesAasta"},
          std::pair{"KUNI_AASTA", "KuniAasta"}})
        if (zq::db::Field* f = m_quCN8Koodid.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromLatin1(label)));
}

zq::ui::TFormClass TfmCN8List::GetEditFormClass() {
    std::function<void(const QString&)> open = openInBrowser;
    // The given opener replaces the browser. Its pointer is copied into the function, so the
    // opener must outlive the edit forms made from it.
    if (m_addresses)
        open = [addresses = m_addresses](const QString& address) { addresses->OpenAddress(address); };
    return [this, open](QWidget* owner) -> QDialog* { return new TfmCN8(owner, GetDataSet(), open); };
}

void TfmCN8List::btLisaKeskBaasistClick() {
    QString code, name;
    QVariant alates, kuni;
    {
        // The chooser lives in its own block: the results are copied to locals and it is destroyed
        // before this list is searched or changed.
        TfmCN8ListYld chooser(Services(), this);
        chooser.AfterConstruction();
        chooser.SetSearch(edKood->text(), edNimi->text());
        // With both edits empty the chooser opens without searching.
        if (!edKood->text().trimmed().isEmpty() || !edNimi->text().trimmed().isEmpty())
            chooser.Search();
        if (chooser.exec() != QDialog::Accepted || chooser.ResultKey.isEmpty())
            return;
        code = chooser.ResultKey;
        name = chooser.ResultName;
        alates = chooser.ResultAlatesAasta;
        kuni = chooser.ResultKuniAasta;
    }
    edKood->setText(code);
    // A leftover description would hide an existing row with the chosen code, and the code would
    // then be added twice.
    edNimi->clear();
    RunQuery(true);
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    // The search matches codes by their beginning, so "0101" may also bring "01012100"; the loop
    // looks for the exact code. It stops on the matching row, which is the one edited below. With
    // no rows, found stays false.
    bool found = false;
    ds->first();
    while (!ds->eof() && !(found = ds->value(QStringLiteral("CN8")).toString().trimmed() == code))
        ds->next();
    if (!found) {
        ds->append();
        ds->setValue(QStringLiteral("CN8"), code);
    } else {
        DialogQuestion question;
        question.buttons = DialogButtons::OkCancel;
        question.caption = windowTitle();
        question.text = _("Kood '") + code + _("' on juba olemas, kas kirjutame üle?");
        question.defaultAnswer = DialogAnswer::Ok;
        // The question comes before edit(), so declining leaves the row untouched, though the list
        // now shows the search for that code.
        if (getUserDialogs().Ask(question) != DialogAnswer::Ok)
            return;
        ds->edit();
    }
    // The description is written in both cases, but a null year is not: an overwritten code keeps
    // the year it had, and a new one keeps what append() gave it.
    ds->setValue(QStringLiteral("NIMI"), name);
    if (!alates.isNull())
        ds->setValue(QStringLiteral("ALATES_AASTA"), alates);
    if (!kuni.isNull())
        ds->setValue(QStringLiteral("KUNI_AASTA"), kuni);
    try {
        PostCurrent();
    } catch (...) {
        CancelCurrent(); // the refusal is shown; nothing half-made stays in the list
        throw;
    }
}

void TfmCN8List::searchTyped(const QString& text) {
    searchCodeThenOther(*this, edKood, edNimi, text, !text.trimmed().isEmpty());
}

TfmCN8::TfmCN8(QWidget* owner, zq::db::DataSet* dataSet, std::function<void(const QString&)> openAddress)
    : TfmDataEditForm(owner, dataSet, false)
    , m_openAddress(std::move(openAddress)) {
    setObjectName(QStringLiteral("fmCN8"));
    setWindowTitle(_("KN kood (CN8)"));
    auto* form = new QFormLayout(Panel1);
    // The four labels, object names and columns are kept side by side, so a new field needs one
    // more entry here.
    for (const auto& [label, name, field] :
         {std::tuple{"Kood:", "dbedCN8", "CN8"}, std::tuple{"Nimi:", "dbedNimi", "NIMI"},
          std::tuple{"Kehtiv alates aastast:", "dbedAlates", "ALATES_AASTA"},
          std::tuple{"Kehtiv kuni aastani:", "dbedKuni", "KUNI_AASTA"}}) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
    }
    auto* otsi = new QPushButton(_("Otsi"), Panel1);
    otsi->setObjectName(QStringLiteral("BitBtn3"));
    form->addRow(QString(), otsi);
    zq::ui::connectGuarded(otsi, &QPushButton::clicked, this, &TfmCN8::BitBtn3Click);
}

void TfmCN8::BitBtn3Click() {
    // An empty std::function would throw when called, so without an opener the button does
    // nothing.
    if (m_openAddress)
        m_openAddress(cn8ViewerAddress());
}

void TfmCN8::SaveData() {
    // Moves the typed values into the record first, as the base SaveData works from the record.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showCN8Koodid(zq::ui::TWindowServices& services, int mode) {
    // Without main data the list is opened with a null transaction.
    TfmCN8List list(services, nullptr, services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr,
                    true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
