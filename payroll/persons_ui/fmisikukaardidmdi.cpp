/*
 * Shows the person cards under a filter that is stored with the list's dataset. The constructor
 * copies the stored filter into the controls and then applies it; from there on ApplyFilter is the
 * way back, turning the controls into a search record, having the card module make conditions of
 * it and storing each condition as a named atom. The atom names are thus shared by both directions
 * and must match. Opening a card and starting a new one go out through the window services, which
 * may be absent.
 */
#include "payroll/persons_ui/fmisikukaardidmdi.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/persons/isikukaardid.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zq::payroll {

using zq::util::_;

namespace {

// The lookup kind of the person-card classes.
constexpr int kIsikuKaardiKlassLiik = 57;

// Atom names of the four check boxes, paired by index with the boxes array in the constructor and
// used again by name in ApplyFilter. Reordering one list without the other would restore a flag
// into the wrong box.
const char* const kLipud[] = {"AINULT_KEHTIVAD", "NAITA_TOOLT_LAHKUNUID", "PALGA_PAKETITA",
                              "TOOGRAAF_LIIGITA"};

} // namespace

TfmIsikuKaardidMdi::TfmIsikuKaardidMdi(zq::ui::TWindowServices& services,
                                       const persons::TIsikuKaartAknaTeenused& teenused, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_teenused(teenused) {
    setObjectName(QStringLiteral("fmIsikuKaardidMdi"));
    setWindowTitle(_("Isikukaardid"));
    auto* lbNr = new QLabel(_("ID:"), panFilter);
    edNr = new QLineEdit(panFilter);
    edNr->setObjectName(QStringLiteral("edNr"));
    auto* lbNimi = new QLabel(_("Nimi:"), panFilter);
    edNimi = new QLineEdit(panFilter);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    const auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, panFilter);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cbAinultKehtivad = box("cbAinultKehtivad", _("Näita ainult kehtivad"));
    cbAinultKehtivad->setToolTip(_("Ainult kehtivad kaardid / Ka kustutatud jms"));
    // The default for a list with no stored filter; a stored flag overrides it further down.
    cbAinultKehtivad->setChecked(true);
    cbNaitaTooltLahkunud = box("cbNaitaTooltLahkunud", _("Näita töölt lahkunuid"));
    cbPalgaPakettPuudub = box("cbPalgaPakettPuudub", _("Palgapakett määramata"));
    cbTooGraafikPuudub = box("cbTooGraafikPuudub", _("Töögraafiku liik määramata"));
    auto* lbKlass = new QLabel(_("Klassif:"), panFilter);
    edIsikuKlassFilt = new zq::db::TEditBtn(panFilter);
    edIsikuKlassFilt->setObjectName(QStringLiteral("edIsikuKlassFilt"));
    edIsikuKlassFilt->setProperty("tag", kIsikuKaardiKlassLiik);
    // Inserting from index 0 puts these controls in front of whatever the panel's row already
    // holds, in the order listed. If the layout is not a box layout they are left unplaced.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int i = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{lbNr, edNr, lbNimi, edNimi, cbAinultKehtivad,
                                                          cbNaitaTooltLahkunud, cbPalgaPakettPuudub,
                                                          cbTooGraafikPuudub, lbKlass, edIsikuKlassFilt})
            row->insertWidget(i++, w);
    }
    // The text edits do not filter at every change as the check boxes do; their keys go to
    // UpdateFilterOnKeyDown.
    for (QLineEdit* e : {edNr, edNimi, static_cast<QLineEdit*>(edIsikuKlassFilt)})
        zq::ui::onKeyPress(e, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    connect(edIsikuKlassFilt, &zq::db::TEditBtn::btnClick, this,
            [this] { zq::ui::runGuarded([&] { DoFilterSelection(edIsikuKlassFilt); }); });
    // textEdited fires for the user's typing but not for setText, so filling in a class from code
    // keeps its description.
    connect(edIsikuKlassFilt, &QLineEdit::textEdited, this, [this] { edIsikuKlassFiltChange(); });

    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava isikukaart  F3"));
    mnuAvaDokument->setText(_("Ava isikukaart"));
    QAction* kontroll = Dokument1->addAction(_("Kontrolli isikute kogumispensioni infot"));
    kontroll->setObjectName(QStringLiteral("Kontrolliisikutekogumispensioniinfot1"));
    zq::ui::connectGuarded(kontroll, &QAction::triggered, this,
                           &TfmIsikuKaardidMdi::Kontrolliisikutekogumispensioniinfot1Click);

    // The dataset belongs to the card module and stays after this window closes, which is why the
    // destructor detaches it.
    zq::db::QueryDataSet& q = m_teenused.isikuKaardid->quIsikuKaardidMdi();
    MasterDataSource->setDataSet(&q);
    // The filter of the list's last use in this run comes back.
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(q);
    QString text, description;
    if (filter.GetFilterAtom(QStringLiteral("I_K_ID"), text, description))
        edNr->setText(text);
    if (filter.GetFilterAtom(QStringLiteral("NIMI"), text, description))
        edNimi->setText(text);
    if (filter.GetFilterAtom(QStringLiteral("I_K_KLASS"), text, description)) {
        // The tooltip is also where the class description is kept: ApplyFilter reads it from there
        // when it stores the atom again.
        edIsikuKlassFilt->setText(text);
        edIsikuKlassFilt->setToolTip(description);
    }
    QCheckBox* boxes[] = {cbAinultKehtivad, cbNaitaTooltLahkunud, cbPalgaPakettPuudub, cbTooGraafikPuudub};
    // A missing atom leaves the box at its default. That is enough for the two "not set" flags,
    // which are stored only when on, but the valid-only box starts ticked, so its "0" has to be
    // stored for an unticked box to come back unticked.
    for (int i = 0; i < 4; ++i)
        if (filter.GetFilterAtom(QString::fromLatin1(kLipud[i]), text, description))
            boxes[i]->setChecked(text == QLatin1String("1"));
    // Connected only after the restore; otherwise the first setChecked that changes a box would
    // run ApplyFilter and overwrite the stored filter from half-filled controls.
    for (QCheckBox* b : boxes)
        connect(b, &QCheckBox::toggled, this, [this] { zq::ui::runGuarded([&] { ApplyFilter(); }); });
    UpdateButtons(zq::db::DataSetState::Browse);
    ApplyFilter();
    resize(820, 480);
}

TfmIsikuKaardidMdi::~TfmIsikuKaardidMdi() {
    MasterDataSource->setDataSet(nullptr);
}

void TfmIsikuKaardidMdi::UpdateButtons(zq::db::DataSetState state) {
    // The base goes first, so that what it sets on the delete button is overridden below.
    TfmMDIListBaas::UpdateButtons(state);
    // Rows change in the card window only.
    btKustuta->hide();
    btKustuta->setEnabled(false);
}

persons::TIsikuValikuOtsing TfmIsikuKaardidMdi::otsing() const {
    persons::TIsikuValikuOtsing o;
    o.id = edNr->text();
    o.nimi = edNimi->text();
    o.ainultKehtivad = cbAinultKehtivad->isChecked();
    o.naitaLahkunuid = cbNaitaTooltLahkunud->isChecked();
    o.palgaPakettPuudub = cbPalgaPakettPuudub->isChecked();
    o.tooGraafikPuudub = cbTooGraafikPuudub->isChecked();
    o.klass = edIsikuKlassFilt->text();
    return o;
}

// Rebuilds the whole filter from the controls. BeginFilter starts the new set, then one atom is
// added for each criterion in use, and the result of applying them is returned.
bool TfmIsikuKaardidMdi::ApplyFilter() {
    zq::ui::TMySQLDataSetFilter& filter =
        dataSetFilters().GetDataSetFilter(m_teenused.isikuKaardid->quIsikuKaardidMdi());
    const persons::TIsikuValikuOtsing o = otsing();
    // A text the criteria cannot read raises before the filter changes.
    const std::vector<persons::TIsikuTingimus> tingimused = m_teenused.isikuKaardid->IsikuValikuTingimused(o);
    // Finds a condition by its name, or null when the search did not produce it. The pointer
    // refers into tingimused, so it is valid only within this call.
    const auto leia = [&tingimused](const char* nimi) -> const persons::TIsikuTingimus* {
        for (const persons::TIsikuTingimus& t : tingimused)
            if (t.nimi == QLatin1String(nimi))
                return &t;
        return nullptr;
    };
    // The stored form of a flag; the constructor ticks a box for exactly "1".
    const auto lipp = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    filter.BeginFilter();
    const persons::TIsikuTingimus* t = leia("AINULT_KEHTIVAD");
    filter.AddFilterAtom(QStringLiteral("AINULT_KEHTIVAD"), lipp(o.ainultKehtivad), QString(), t->tingimus, 0,
                         0);
    if ((t = leia("I_K_ID")))
        filter.AddFilterAtom(QStringLiteral("I_K_ID"), o.id.trimmed(), QString(), t->tingimus, 0, 0);
    if ((t = leia("NIMI")))
        filter.AddFilterAtom(QStringLiteral("NIMI"), o.nimi.trimmed(), QString(), t->tingimus, 0, 0,
                             t->params);
    // This atom is added even when there is no condition for it: the flag's state is then kept
    // with an empty condition and no parameters.
    t = leia("NAITA_TOOLT_LAHKUNUID");
    filter.AddFilterAtom(QStringLiteral("NAITA_TOOLT_LAHKUNUID"), lipp(o.naitaLahkunuid), QString(),
                         t ? t->tingimus : QString(), 0, 0, t ? t->params : QVariantMap());
    // Stored only when its condition exists, hence the constant "1"; an unticked box leaves no
    // atom behind.
    if ((t = leia("PALGA_PAKETITA")))
        filter.AddFilterAtom(QStringLiteral("PALGA_PAKETITA"), lipp(true), QString(), t->tingimus, 0, 0,
                             t->params);
    if ((t = leia("TOOGRAAF_LIIGITA")))
        filter.AddFilterAtom(QStringLiteral("TOOGRAAF_LIIGITA"), lipp(true), QString(), t->tingimus, 0, 0,
                             t->params);
    // The description is empty if the class was typed by hand, since typing clears the tooltip.
    if ((t = leia("I_K_KLASS")))
        filter.AddFilterAtom(QStringLiteral("I_K_KLASS"), o.klass.trimmed(), edIsikuKlassFilt->toolTip(),
                             t->tingimus, 0, 0, t->params);
    return filter.ApplyFilter();
}

// For a new card the typed name is passed on as its start. For an existing one the answer is false
// when there is no open dataset, no row or no window service to show it.
bool TfmIsikuKaardidMdi::OpenDocument(bool isNew) {
    if (isNew) {
        if (m_teenused.aknad)
            m_teenused.aknad->uusKaart(edNimi->text().trimmed());
        return true;
    }
    zq::db::DataSet* ds = MasterDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty() || !m_teenused.aknad)
        return false;
    // The id alone does not tell which version of the card is listed, so the row's version goes
    // with it.
    m_teenused.aknad->avaKaart(ds->value(QStringLiteral("I_K_ID")).toInt(),
                               ds->value(QStringLiteral("VERSIOON")).toInt());
    return true;
}

void TfmIsikuKaardidMdi::edIsikuKlassFiltChange() {
    // A typed text is no longer the picked class.
    edIsikuKlassFilt->setToolTip(QString());
}

void TfmIsikuKaardidMdi::Kontrolliisikutekogumispensioniinfot1Click() {
    zq::db::DataSet* ds = MasterDataSet();
    if (!ds)
        return;
    // The check gets the list's dataset itself, so it works on the persons the present filter
    // shows. An empty answer brings up no message.
    const QString teade = m_teenused.isikuKaardid->KontrolliKoikKogumPens(*ds);
    if (!teade.isEmpty())
        zq::util::getUserDialogs().Info(teade, windowTitle());
}

} // namespace zq::payroll
