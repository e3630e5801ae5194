/*
 * Lists price list heads for browsing, for choosing one and, in the derived settings list, for
 * changing, recalculating, copying and replacing them. Both windows show the price list module's
 * shared head data set: the search fields shape its statement in BuildSelectSQL, and the
 * destructor puts the module's statement back. The two show functions run a list modally in the
 * basic data transaction, while the installed picker runs it on behalf of a lookup and returns the
 * chosen id and name. Callers run AfterConstruction before the first query.
 */
#include "warehouse/print_ui/fmhinnakirjadbaaslist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "posting/print/artprnjobprint.h"
#include "registers/fmhinnakirisisu.h"
#include "registers/fmhkkujunduslist.h"
#include "registers/fmhkkujunduslist_arvutus.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/shared_dataset_sql.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print_ui/dlghkasendamine.h"
#include "warehouse/print_ui/fmhkirjatrykivalik.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;

namespace zq::warehouse::print {

namespace {

// Puts the label and the edit before the last three things in the panel's row. With five in the
// row they go to places 2 and 3; the row then has seven, so the next pair goes to 4 and 5, and the
// fields stand in the order of the calls. A shorter row is filled from the front.
QLineEdit* searchEdit(TfmListBaas& list, QFrame* panel, const char* name, const QString& label, int width) {
    auto* e = new QLineEdit(panel);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(width);
    if (auto* row = qobject_cast<QHBoxLayout*>(panel->layout())) {
        const int at = qMax(0, row->count() - 3);
        row->insertWidget(at, new QLabel(label, panel));
        row->insertWidget(at + 1, e);
    }
    // textEdited comes only from the user's typing, so text set by the program does not mark the
    // search as changed.
    QObject::connect(e, &QLineEdit::textEdited, &list, [&list, e] { list.MarkSearchChanged(e); });
    return e;
}

// Places the button right after the given one, or first when none is given. A button that is not
// in the row also leads to the first place, as indexOf gives -1 and 1 is added.
QPushButton* panelButton(QFrame* panel, const char* name, const QString& caption, QPushButton* after) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(QString::fromLatin1(name));
    if (auto* row = qobject_cast<QHBoxLayout*>(panel->layout()))
        row->insertWidget(after ? row->indexOf(after) + 1 : 0, b);
    return b;
}

} // namespace

TfmHinnakirjadBaasList::TfmHinnakirjadBaasList(TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_hinnakirjad(*services.dmHinnakirjad) {
    setObjectName(QStringLiteral("fmHinnakirjadBaasList"));
    setWindowTitle(_("Hinnakirjad"));
    edNimi = searchEdit(*this, Panel1, "edNimi", _("Nimi:"), 140);
    edValuuta = searchEdit(*this, Panel1, "edValuuta", _("Valuuta:"), 40);
    // Setting the text raises textChanged again, and the comparison ends that: "eur" becomes
    // "EUR", and the second call finds nothing to change.
    connect(edValuuta, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper())
            edValuuta->setText(t.toUpper());
    });
    DataSource1->setDataSet(&m_hinnakirjad.quHKPais());
    btRead = panelButton(Panel2, "btRead", _("&Read"), btMuuda);
    connectGuarded(btRead, &QPushButton::clicked, this, &TfmHinnakirjadBaasList::btReadClick);
    // The print button prints the current list through a form, not the grid.
    disconnect(btPrint, &QPushButton::clicked, this, nullptr);
    connectGuarded(btPrint, &QPushButton::clicked, this, &TfmHinnakirjadBaasList::btPrintHinnakiriClick);
    // Always read-only here; the settings list shows them again.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b)
            b->hide();
    resize(860, 420);
}

// The heads serve the other windows after this one: they get the module's
// own statement back, still open when they were.
TfmHinnakirjadBaasList::~TfmHinnakirjadBaasList() {
    // Guarded because an exception leaving a destructor would end the program.
    runGuarded([&] { zq::ui::restoreSharedStatement(m_hinnakirjad.quHKPais(), InitialSQL); });
}

void TfmHinnakirjadBaasList::BuildSelectSQL(QStringList& lines) {
    zq::db::SearchSelect select;
    select.lines << m_hinnakirjad.HKPaisListSelect();
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    // The collation is asked for the name search; without main data it stays empty.
    const QString collate = dm ? dm->GetDbCollate(m_hinnakirjad.quHKPais()) : QString();
    // Conditions must be added before the ORDER BY line. They use the alias P, so the module's
    // list statement has to keep that name for the heads.
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("P.NIMI")}, collate, edNimi->text()));
    // Matched as a whole code in upper case, unlike the name, which is found by any part of it.
    zq::db::appendCondition(select,
                            zq::db::codeExactCondition(select, QStringLiteral("P.VAL_KOOD"),
                                                       edValuuta->text(), zq::db::CodeCase::UpperText));
    // A list without an end date sorts as if it ended today: one ending tomorrow comes first, then
    // the undated ones, then one that ended yesterday. Equal dates go by name.
    select.lines << QStringLiteral("ORDER BY COALESCE(P.HK_KASUTUSEL_KUNI, CURRENT_DATE) DESC, P.NIMI");
    lines << boundSearchLines(*this, select);
}

zq::db::FieldCaptions TfmHinnakirjadBaasList::gridColumns() const {
    return {{"NIMI", "Nimi"},
            {"VAL_KOOD", "VAL"},
            {"ARVUTATUD", "Arvutatud"},
            {"KASUTA_VAIKIMISI", "Vaikimisi"},
            {"VAIKIMISI_SOODUS", "Soodus"},
            {"HK_KASUTUSEL_KUNI", "KasutuselKuni"},
            {"HK_KASUTUSEL_ALATES", "KasutuselAlates"},
            {"ASENDUS_HK_NIMI", "Asendus"},
            {"ASENDUS_HK_ALATES", "-alates"},
            {"FIX_HIND", "FiksHinnad"},
            {"YMARDA", "Ümarda"}};
}

void TfmHinnakirjadBaasList::AfterQueryOpen() {
    zq::db::showGridColumns(m_hinnakirjad.quHKPais(), gridColumns());
}

// With no current row the earlier result is left as it is. The key is the id as text, the form in
// which the picker hands it on.
void TfmHinnakirjadBaasList::SetResult() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKPais();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("HK_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString();
}

void TfmHinnakirjadBaasList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edValuuta, QStringLiteral("VALUUTA"), QString());
}

// When browsing there is nothing to choose, so a double click opens the prices; otherwise the base
// list handles it.
void TfmHinnakirjadBaasList::DBGrid1DblClick() {
    if (BrowseMode)
        btReadClick();
    else
        TfmListTransBaas::DBGrid1DblClick();
}

// The text must be in the field before the query, which reads it as its condition. The row is
// sought afterwards and only among the rows found, so a list that does not match the text is not
// reached.
void TfmHinnakirjadBaasList::SetPickStart(const QString& text, int hkId) {
    edNimi->setText(text);
    RunQuery(false);
    if (hkId > 0)
        m_hinnakirjad.quHKPais().locate(QStringLiteral("HK_ID"), hkId);
}

void TfmHinnakirjadBaasList::btReadClick() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKPais();
    if (ds.isActive() && !ds.isEmpty())
        openHinnakiriSisu();
}

// The list's prices by item, modally, with this list as its calling list,
// in this list's transaction and mode.
void TfmHinnakirjadBaasList::openHinnakiriSisu() {
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<zq::registers::TfmHinnakiriSisu>(Services()),
                              GetTransaction(), true, this, true, true, Mode);
}

void TfmHinnakirjadBaasList::btPrintHinnakiriClick() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKPais();
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm || !ds.isActive() || ds.isEmpty())
        return;
    // Declared before the services that point to it, so it lives as long as the printing needs it.
    TOwnerArtPrnJobAken aken(this);
    posting::print::ArtPrnJobPrintServices s{*dm};
    s.aken = &aken;
    // A reference, not a copy: a change made through it lands in the caller's flag when one was
    // given, else in this window's own, and holds for the next printing.
    bool& peida = PeidaTyhjadRead ? *PeidaTyhjadRead : m_peidaTyhjad;
    posting::print::PrintHinnakiri(s, peida, ds.value(QStringLiteral("HK_ID")).toInt());
}

// Each button is placed after the one made before it, so the row reads delete, calculate, copy,
// replace; making them in another order would break the chain.
TfmHinnakirjaKujunduseList::TfmHinnakirjaKujunduseList(TWindowServices& services, QWidget* owner,
                                                       zq::db::Transaction* trans, bool browse, int mode)
    : TfmHinnakirjadBaasList(services, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmHinnakirjaKujunduseList"));
    setWindowTitle(_("Hinnakirjade seaded"));
    btArvuta = panelButton(Panel2, "btArvuta", _("&Arvuta"), btKustuta);
    btKoopia = panelButton(Panel2, "btKoopia", _("Koopia"), btArvuta);
    btKoopia->setToolTip(_("Lisa uus kirjeldus koopiana valitust"));
    btMaaraAsendusHk = panelButton(Panel2, "btMaaraAsendusHk", _("Asenda"), btKoopia);
    btMaaraAsendusHk->setToolTip(_("Asendushinnakirja määramine"));
    connectGuarded(btArvuta, &QPushButton::clicked, this, &TfmHinnakirjaKujunduseList::btArvutaClick);
    connectGuarded(btKoopia, &QPushButton::clicked, this, &TfmHinnakirjaKujunduseList::btKoopiaClick);
    connectGuarded(btMaaraAsendusHk, &QPushButton::clicked, this,
                   &TfmHinnakirjaKujunduseList::btMaaraAsendusHkClick);
    // Called here because the three buttons exist only now, and a virtual call made while the base
    // was being built could not have reached this class.
    SetupEditButtons();
}

zq::db::FieldCaptions TfmHinnakirjaKujunduseList::gridColumns() const {
    // Starts from the base list's columns, so a column added there appears here too.
    zq::db::FieldCaptions cols = TfmHinnakirjadBaasList::gridColumns();
    cols.emplace_back("SHOW_COMPUTED_DISCOUNT", "NäitaAllahindlust");
    return cols;
}

// The base sets its own buttons first. The three added ones change data and work only in mode 0,
// so any other mode leaves a list for viewing.
void TfmHinnakirjaKujunduseList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    for (QPushButton* b : {btArvuta, btKoopia, btMaaraAsendusHk})
        if (b)
            b->setEnabled(Mode == 0);
}

TFormClass TfmHinnakirjaKujunduseList::GetEditFormClass() {
    return kujundusFormClass();
}

// The head with its rules is the edit form of the heads.
TFormClass TfmHinnakirjaKujunduseList::kujundusFormClass() {
    // The function keeps this list's address and must not outlive it. Transaction and mode are
    // read when a form is made, not when the function is handed out.
    return [this](QWidget* owner) -> QDialog* {
        return new zq::registers::TfmHKKujundusList(Services(), owner, GetTransaction(), false, Mode);
    };
}

void TfmHinnakirjaKujunduseList::btArvutaClick() {
    zq::db::DataSet& ds = hinnakirjad().quHKPais();
    if (!ds.isActive() || ds.isEmpty())
        return;
    // The question about manual prices is this window's dialog for the run
    // (without one the run would give up at the question, unseen).
    zq::registers::TdlgHKArvutusKysija dialog(this);
    // Declared after the dialog and so ended before it: the module gives up the question dialog
    // while that still exists, also when the calculation throws.
    const zq::ledger::pricelists::THKArvutusKysijaScope lent(hinnakirjad(), dialog);
    zq::util::TMyHourGlass wait;
    hinnakirjad().RecalcHinnakiri();
}

void TfmHinnakirjaKujunduseList::btKoopiaClick() {
    hinnakirjad().KopeeriHinnakiri();
}

void TfmHinnakirjaKujunduseList::btMaaraAsendusHkClick() {
    // The module runs this to ask the user and gets true only on OK. The flag's address is never
    // null here, so the dialog shows its check box for partners and contracts.
    hinnakirjad().MaaraAsendusHinnakiri([this](bool& partnerid) {
        TfdlgHkAsendamine dialog(this, hinnakirjad(), &partnerid);
        return dialog.exec() == QDialog::Accepted;
    });
}

// Opens the plain list in mode 1. The caller's flag is lent by address, which holds because exec
// returns only after the window is closed.
void showHinnakirjad(TWindowServices& services, bool& peidaTyhjad) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    TfmHinnakirjadBaasList list(services, nullptr, dm ? &dm->trBaasAndmed() : nullptr, true, 1);
    list.PeidaTyhjadRead = &peidaTyhjad;
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

// The mode comes from the caller here: 0 makes the calculate, copy and replace buttons usable.
void showHinnakirjadeSeaded(TWindowServices& services, int mode, bool& peidaTyhjad) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    TfmHinnakirjaKujunduseList list(services, nullptr, dm ? &dm->trBaasAndmed() : nullptr, true, mode);
    list.PeidaTyhjadRead = &peidaTyhjad;
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

void installHinnakiriPicker(zq::lookup::TdmOtsija& broker, TWindowServices& services,
                            std::function<int()> listMode) {
    // Shared so that copies of the picker use one function object. The services are kept as a bare
    // address and must live as long as the picker is installed.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    broker.setPicker(QStringLiteral("ChooseHinnakiri"), [s, mode](LookupRequest& r, const QString& argument) {
        // The asking window's transaction comes first, so the choice is made from the data that
        // window sees; the basic data transaction serves only when none was given.
        zq::db::Transaction* tr = r.transaction;
        if (!tr && s->dmMainData)
            tr = &s->dmMainData->trBaasAndmed();
        const bool readOnly = argument == QStringLiteral("ReadOnly");
        // Not in browse mode, so a double click is left to the base list. "ReadOnly" forces mode
        // 1; otherwise listMode is asked at each opening, and mode 1 also applies when no function
        // was given.
        TfmHinnakirjadBaasList list(*s, nullptr, tr, false, readOnly ? 1 : (*mode ? (*mode)() : 1));
        list.AfterConstruction();
        list.SetPickStart(r.searchText, r.contextId);
        // An empty text tells the broker that nothing was chosen; the request's name is then left
        // unchanged.
        if (list.exec() != QDialog::Accepted)
            return QString();
        r.name = list.ResultName;
        return list.ResultKey;
    });
}

} // namespace zq::warehouse::print
