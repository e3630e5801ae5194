/*
 * Collects the parameters of a countries report and shows its result as two linked grids. The
 * dialog checks and stores the user's input, and Values() hands it over as one structure, which
 * the window holds in Params. The window builds its SQL from Params, then binds the query
 * parameters, and once the query opens it copies the rows into two memory tables, one with a total
 * per country and one with the sub-accounts. Moving in the country table refilters the sub-account
 * table. The Loading flag switches that link off while the tables are being filled.
 */
#include "finance/statements_ui/fmriikidearuallk.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/filter_buttons.h"
#include "finance/statements_ui/filter_fields.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/statements_ui/report_param_parts.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// Gives the position of the checked button among the group's direct children, so with the third
// button checked it returns 2. With none checked it returns 0, the same as for the first button.
// The order of the buttons therefore fixes the meaning of Tapsus.
int radioIndex(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

const char* const kValueFields[] = {"VARAD_APA", "VARAD_APL", "KOHUSTUSED_APA", "KOHUSTUSED_APL"};

// Both memory tables get the same four amount fields, so a sub-account row and its country's total
// line up by field name.
void addValueFields(zq::db::DataSet& ds) {
    for (const char* name : kValueFields)
        ds.addField(QLatin1String(name), zq::db::FieldType::Double)
            .setDisplayFormat(QStringLiteral("#,##0.00"));
}

// An absent amount is stored as null, which keeps it distinct from a real 0.
void setOptional(zq::db::DataSet& ds, const char* name, const std::optional<double>& v) {
    ds.setValue(QLatin1String(name), v ? QVariant(*v) : QVariant());
}

} // namespace

// --- the dialog ----------------------------------------------------------------

TfmRiikideAruAllkParams::TfmRiikideAruAllkParams(zq::ui::TWindowServices& services,
                                                 const zq::ledger::TZQPreferences* preferences,
                                                 QWidget* owner, const QString& aruTyyp,
                                                 const QString& caption)
    : QDialog(owner)
    , AruTyyp(aruTyyp)
    , m_services(services)
    , m_preferences(preferences) {
    setObjectName(QStringLiteral("fmRiikideAruAllkParams"));
    setWindowTitle(caption.isEmpty() ? _("Aruande parameetrid") : caption);
    // The order matters: the widgets must exist before InitParamList registers them, and
    // m_saveList must exist before it is filled. refreshDependent comes last because it reads the
    // boxes gathered in buildLayout.
    buildLayout();
    SetComboValuuta(*cbEsitusValuuta, zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    // The file name is passed as a function, so the list can ask for it when needed instead of
    // keeping the name known at construction.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return iniFileName(); });
    InitParamList();
    refreshDependent();
    if (frAruParamsMem1)
        frAruParamsMem1->adjustSize();
}

// Qt deletes child widgets only in the base destructor, after the members are gone. Without the
// explicit delete the frame would outlive m_saveList.
TfmRiikideAruAllkParams::~TfmRiikideAruAllkParams() {
    // The frame's handlers refer to the list: the frame goes first.
    delete frAruParamsMem1;
    frAruParamsMem1 = nullptr;
}

void TfmRiikideAruAllkParams::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const auto plain = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto date = [this](const char* name) {
        auto* edit = new zq::db::TEditBtn(this);
        edit->setObjectName(QLatin1String(name));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (m_frameBound)
                return;
            zq::ui::runGuarded([this, edit] {
                const QString text = edit->text();
                // A keyword the list recognises as a date is left to the list. Only other
                // non-empty text is cleaned up with the user's date separators.
                if (!text.trimmed().isEmpty() && !m_saveList->ShowKeywordDate(edit))
                    edit->setText(zq::ledger::CleanDateFilterText(text, dateSeparators()));
            });
        });
        connect(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
            if (m_frameBound)
                return;
            zq::ui::runGuarded([this, edit] {
                // The calendar opens on the date already typed, or on today when the text can't be
                // read as a date.
                const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
                if (const auto picked = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
                    edit->setText(zq::util::DateText(*picked));
                    // The picked date is a fixed one, so an empty relative date is set for the
                    // edit along with the new text.
                    m_saveList->SetRelativeDate(edit, {});
                }
            });
        });
        return edit;
    };
    const auto pick = [this](QLineEdit* edit, int kind) {
        return makeKindPickButton(this, QStringLiteral("bt") + edit->objectName(), edit, kind, m_services);
    };
    int row = 0;
    // Lays out one from-to row: label, from, its button, "kuni", to, its button in columns 0 to 5.
    // Kind 0 means no lookup, so columns 2 and 5 stay empty. The returned widgets are the ones a
    // checkbox can later disable together.
    const auto pair = [&](const QString& label, QLineEdit* from, QLineEdit* to, int kind) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(from);
        grid->addWidget(caption, row, 0);
        grid->addWidget(from, row, 1);
        std::vector<QWidget*> widgets{from, to};
        if (kind) {
            QToolButton* a = pick(from, kind);
            QToolButton* b = pick(to, kind);
            grid->addWidget(a, row, 2);
            grid->addWidget(b, row, 5);
            widgets.push_back(a);
            widgets.push_back(b);
        }
        grid->addWidget(new QLabel(_("kuni"), this), row, 3);
        grid->addWidget(to, row, 4);
        ++row;
        return widgets;
    };
    // Adds a checkbox on a row of its own and remembers which widgets it switches off. The pair()
    // call in the argument runs first and has already moved row on, so the contract range takes
    // row 2 and its checkbox row 3.
    const auto unset = [&](const char* name, const QString& caption, std::vector<QWidget*> widgets) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row++, 1, 1, 5);
        m_unsetBoxes.emplace_back(b, std::move(widgets));
        connect(b, &QCheckBox::toggled, this, [this] { zq::ui::runGuarded([this] { refreshDependent(); }); });
        return b;
    };
    edPerAlg = date("edPerAlg");
    edPerLopp = date("edPerLopp");
    pair(_("Ar&uande periood:"), edPerAlg, edPerLopp, 0);
    grid->addWidget(new QLabel(_("Konto(d):"), this), row, 0);
    edKontod = plain("edKontod");
    grid->addWidget(edKontod, row++, 1, 1, 5);
    edLepAlg = plain("edLepAlg");
    edLepLopp = plain("edLepLopp");
    cb_P_LEP_NULL = unset("cb_P_LEP_NULL", _("Ainult määramata lepinguga"),
                          pair(_("&Leping(ud):"), edLepAlg, edLepLopp, zq::ui::lookup_kind::Leping));
    edProjAlg = plain("edProjAlg");
    edProjLopp = plain("edProjLopp");
    cb_P_PROJ_NULL = unset("cb_P_PROJ_NULL", _("Ainult määramata projektiga"),
                           pair(_("P&rojekt(id):"), edProjAlg, edProjLopp, zq::ui::lookup_kind::Projekt));
    edP_OBJKL_KOOD_ALG = plain("edP_OBJKL_KOOD_ALG");
    edP_OBJKL_KOOD_LOPP = plain("edP_OBJKL_KOOD_LOPP");
    cbP_OBJKL_KOOD_NULL =
        unset("cbP_OBJKL_KOOD_NULL", _("Ainult määramata objektiga"),
              pair(_("Objekt(id):"), edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, zq::ui::lookup_kind::ObjKl));

    rgYmardTapsus = makeRoundingGroup(this);
    outer->addWidget(rgYmardTapsus);

    // The frame may be null, so each use of frAruParamsMem1 is guarded.
    frAruParamsMem1 = makeParamSetFrame(this, m_services);
    if (frAruParamsMem1)
        outer->addWidget(frAruParamsMem1);

    const FilterButtonRow buttons = makeFilterButtonRow(
        this, [this] { btOkClick(); }, [this] { btPuhastaClick(); });
    btOk = buttons.ok;
    cbEsitusValuuta = buttons.currency;
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    cbEsitusValuuta->view()->setMinimumWidth(180);
    // The combo must be filled before the constructor selects the base currency in it.
    FillEsitusValuutad(*cbEsitusValuuta, m_services.dmMainData);
    outer->addLayout(buttons.layout);
}

// The names given here are the keys under which the values are saved, so changing one cuts the
// link to sets already stored.
void TfmRiikideAruAllkParams::InitParamList() {
    zq::ui::TSaveCompList& l = *m_saveList;
    const int date = int(zq::ui::TParamEditKind::Date);
    l.AddComponent(edPerAlg, QStringLiteral("edPerAlg"), QString(), date, int(zq::ui::TParamEditRole::Start),
                   0);
    l.AddComponent(edPerLopp, QStringLiteral("edPerLopp"), QString(), date, int(zq::ui::TParamEditRole::End),
                   0);
    // The parameter-set frame offers the company settings for the accounts.
    l.AddComponent(edKontod, QStringLiteral("KONTOD"), QString(), int(zq::ui::TParamEditKind::SetupParam));
    l.AddComponent(rgYmardTapsus, QStringLiteral("rgYmardTapsus"), QString());
    // The list keeps the currency through m_esitusVal and not through the combo. LoadParams and
    // SaveParams therefore copy between the two, and btPuhastaClick sets the combo itself.
    l.AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"),
                   zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    addDimRangeComponents(l, {edLepAlg, edLepLopp, cb_P_LEP_NULL, edProjAlg, edProjLopp, cb_P_PROJ_NULL,
                              edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, cbP_OBJKL_KOOD_NULL});
}

bool TfmRiikideAruAllkParams::HasParamsMem() {
    return kujuParamsRemembered(m_preferences);
}

QString TfmRiikideAruAllkParams::iniFileName() const {
    return m_services.dmMainData ? m_services.dmMainData->GetFirmaIniFileName() : QString();
}

QString TfmRiikideAruAllkParams::dateSeparators() const {
    return preferenceDateSeparators(m_preferences);
}

// Reads the code stored as the item's data, not the text shown. With no item selected the result
// is an empty string.
QString TfmRiikideAruAllkParams::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

void TfmRiikideAruAllkParams::SetEsitusValuuta(const QString& code) {
    SetComboValuuta(*cbEsitusValuuta, code);
}

// A list passed in takes precedence. The settings file is read only without one, and only when
// remembering parameters is switched on. The frame is bound on the first call alone, and from then
// on the dialog's own date handlers step aside.
void TfmRiikideAruAllkParams::LoadParams(const QStringList* list) {
    if (frAruParamsMem1 && !m_frameBound) {
        frAruParamsMem1->Setup(AruTyyp, m_saveList.get(),
                               [this](zq::ui::TfrAruParamsMem&) { UpdateOkButton(); });
        m_frameBound = true;
    }
    // Starts from the currency now in the combo, so that is what remains if nothing is loaded.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->LoadFromStrings(list);
    else if (HasParamsMem())
        m_saveList->LoadFromIni(AruTyyp, iniFileName());
    // A blank currency is not passed on, so the combo keeps its current choice.
    if (!m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
    UpdateOkButton();
}

void TfmRiikideAruAllkParams::UpdateOkButton() {
    if (btOk)
        btOk->setEnabled(!(frAruParamsMem1 && frAruParamsMem1->EditMode()));
}

// Mirrors LoadParams: the list if there is one, otherwise the settings file if remembering is on,
// otherwise nothing is stored. The combo's currency must be copied first, because the list saves
// m_esitusVal.
void TfmRiikideAruAllkParams::SaveParams(QStringList* list, bool merge) {
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->SaveToStrings(list, false, merge);
    else if (HasParamsMem())
        m_saveList->SaveToIni(AruTyyp, iniFileName());
}

// Fills PerAlg, PerLopp, Kontod and Tapsus from the controls. A date that can't be read gives
// false, while missing accounts raise EZQError, so callers must be ready for both. A failure on
// the start date leaves the end date unread.
bool TfmRiikideAruAllkParams::CheckParams() {
    const QString separators = dateSeparators();
    if (!zq::ledger::ReadDateEdit(PerAlg, *edPerAlg, separators) ||
        !zq::ledger::ReadDateEdit(PerLopp, *edPerLopp, separators))
        return false;
    Kontod = edKontod->text().trimmed();
    if (Kontod.isEmpty())
        throw zq::util::EZQError(_("Kontod määramata"));
    Tapsus = radioIndex(rgYmardTapsus);
    return true;
}

void TfmRiikideAruAllkParams::Accept() {
    // Runs before the check, so that keyword dates are resolved before CheckParams reads the
    // edits.
    m_saveList->ShowKeywordDates();
    if (!CheckParams())
        return;
    // Parameters are remembered only when the dialog is on screen. Calling Accept on a hidden
    // dialog leaves the stored set as it was.
    if (isVisible())
        SaveParams(nullptr, false);
    accept();
}

void TfmRiikideAruAllkParams::btPuhastaClick() {
    m_saveList->SetDefaults();
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    // Called directly because toggled is not emitted for a checkbox whose state did not change.
    refreshDependent();
}

void TfmRiikideAruAllkParams::refreshDependent() {
    // While a box is checked, its range edits and lookup buttons are disabled. Their text is kept
    // and comes back into use when the box is cleared.
    for (const auto& [box, widgets] : m_unsetBoxes)
        for (QWidget* w : widgets)
            w->setEnabled(!box->isChecked());
}

// The dates, accounts and rounding come from the members set by CheckParams, the rest straight
// from the controls. Call it after a successful Accept, or the first group still holds earlier
// values.
TRiikideAruAllkParams TfmRiikideAruAllkParams::Values() const {
    TRiikideAruAllkParams p;
    p.perAlg = PerAlg;
    p.perLopp = PerLopp;
    p.esitusVal = GetEsitusValuuta().trimmed();
    p.tapsus = Tapsus;
    p.kontod = Kontod;
    p.lepAlg = edLepAlg->text().trimmed();
    p.lepLopp = edLepLopp->text().trimmed();
    p.lepNull = cb_P_LEP_NULL->isChecked();
    p.projAlg = edProjAlg->text().trimmed();
    p.projLopp = edProjLopp->text().trimmed();
    p.projNull = cb_P_PROJ_NULL->isChecked();
    p.objklAlg = edP_OBJKL_KOOD_ALG->text().trimmed();
    p.objklLopp = edP_OBJKL_KOOD_LOPP->text().trimmed();
    p.objklNull = cbP_OBJKL_KOOD_NULL->isChecked();
    return p;
}

// --- the window ------------------------------------------------------------------

TfmRiikideAruAllkontoti::TfmRiikideAruAllkontoti(zq::ui::TWindowServices& services,
                                                 zq::ledger::TdmZQMainData* mainData, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_mainData(mainData) {
    setObjectName(QStringLiteral("fmRiikideAruAllkontoti"));
    setWindowTitle(_("Riikide aruanne allkontoti"));
    tamAruanne = new zq::db::MemDataSet(this);
    tamAruanne->setObjectName(QStringLiteral("tamAruanne"));
    tamAruanne->addField(QStringLiteral("RIIGI_KOOD"), zq::db::FieldType::VarChar, 10)
        .setDisplayLabel(_("RIIK"));
    // Calculated, so the name is not loaded with the rows but supplied by tamAruanneCalcFields
    // from the code.
    tamAruanne->addField(QStringLiteral("RIIGI_NIMI"), zq::db::FieldType::VarChar, 100,
                         zq::db::FieldKind::Calculated);
    addValueFields(*tamAruanne);
    tamAruRead = new zq::db::MemDataSet(this);
    tamAruRead->setObjectName(QStringLiteral("tamAruRead"));
    tamAruRead->addField(QStringLiteral("RIIGI_KOOD"), zq::db::FieldType::VarChar, 10)
        .setDisplayLabel(_("RIIK"));
    tamAruRead->addField(QStringLiteral("ALLKONTO_NR"), zq::db::FieldType::Integer);
    tamAruRead->addField(QStringLiteral("PART_NIMI"), zq::db::FieldType::VarChar, 163);
    addValueFields(*tamAruRead);
    tamAruanne->onCalcFields = [this](zq::db::DataSet& ds) { tamAruanneCalcFields(ds); };
    tamAruanne->afterScroll = [this](zq::db::DataSet& ds) { tamAruanneAfterScroll(ds); };
    tamAruRead->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        tamAruReadFilterRecord(ds, accept);
    };
    // The filter stays on for good. During loading it lets all rows through by way of the Loading
    // flag.
    tamAruRead->setFiltered(true);
    quAruanne->afterOpen = [this](zq::db::DataSet& ds) { quAruanneAfterOpen(ds); };

    // The countries in the base's grid above, their sub-accounts below.
    dsAruanne->setDataSet(tamAruanne);
    auto* split = new QSplitter(Qt::Vertical, Panel1);
    split->setObjectName(QStringLiteral("Splitter2"));
    auto* panelLayout = static_cast<QVBoxLayout*>(Panel1->layout());
    // The base's grid is taken out of the panel's layout and put into the splitter, which then
    // takes its place in the panel.
    panelLayout->removeWidget(DBGrid1);
    split->addWidget(DBGrid1);
    DBGrid2 = new QTableView(split);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detailModel = new zq::db::DataSetModel(DBGrid2);
    m_detailModel->setReadOnly(true);
    m_detailModel->setDataSet(tamAruRead);
    DBGrid2->setModel(m_detailModel);
    split->addWidget(DBGrid2);
    split->setSizes({180, 300});
    panelLayout->addWidget(split);
}

// The tables are children of the window and are deleted in the base destructor, when this class's
// part is already gone. Clearing the handlers keeps them from calling into it during that time.
TfmRiikideAruAllkontoti::~TfmRiikideAruAllkontoti() {
    tamAruanne->afterScroll = nullptr;
    tamAruanne->onCalcFields = nullptr;
    tamAruRead->onFilterRecord = nullptr;
}

void TfmRiikideAruAllkontoti::BuildReportSQL(QStringList& statementLines) {
    const TRiikideAruAllkSql built = RiikideAruAllkSql(Params);
    statementLines = QStringList{built.sql};
    // Kept for SetReportParams, which binds these values to the query, so the SQL has to be built
    // first.
    m_params = built.params;
    // The accounts the report leaves out, listed once when the SQL is built.
    zq::db::Transaction* tr = quAruanne->transaction();
    if (!tr)
        return;
    zq::db::TransactionScope scope(*tr);
    zq::db::Query sqlCheckKontodAKG(*tr, IgnoredAccountsSql(Params.kontod));
    IgnoreeritudKontod.clear();
    sqlCheckKontodAKG.open();
    // Each account ends with a semicolon, so accounts 1011 and 1012 would give "1011;1012;".
    // SetReportParams shows the text only when it is not empty.
    while (sqlCheckKontodAKG.next())
        IgnoreeritudKontod += sqlCheckKontodAKG.value(0).toString().trimmed() + QLatin1Char(';');
    sqlCheckKontodAKG.close();
    scope.commit();
}

void TfmRiikideAruAllkontoti::SetReportParams() {
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        quAruanne->setParam(it.key(), it.value());
    const QString period =
        zq::util::DateText(Params.perAlg) + QStringLiteral(" - ") + zq::util::DateText(Params.perLopp);
    setWindowTitle(_("Riikide aruanne allkontoti ") + period);
    lbAruParams->clear();
    lbAruParams->addItem(_("Periood: ") + period);
    lbAruParams->addItem(_("Kontod: ") + Params.kontod);
    if (!IgnoreeritudKontod.isEmpty())
        lbAruParams->addItem(_("Ignoreeritud kontod: ") + IgnoreeritudKontod);
    using zq::ledger::MakeRangeCaption;
    // Adds one line per range to the parameter list. The "only unset" choice wins over the typed
    // limits, and a range with an empty caption is left out.
    const auto range = [this](bool onlyNull, const QString& unset, const QString& title, const QString& from,
                              const QString& to) {
        const QString line = onlyNull ? unset : MakeRangeCaption(title, from, to);
        if (!line.isEmpty())
            lbAruParams->addItem(line);
    };
    range(Params.projNull, _("Ainult määramata projektiga"), _("Projekt"), Params.projAlg, Params.projLopp);
    range(Params.lepNull, _("Ainult määramata lepinguga"), _("Leping"), Params.lepAlg, Params.lepLopp);
    range(Params.objklNull, _("Ainult määramata Obkl"), _("Obkl"), Params.objklAlg, Params.objklLopp);
    lbAruParams->addItem(_("Esitusvaluuta: ") + Params.esitusVal);
    if (const QString t = GetTapsusText(); !t.isEmpty())
        lbAruParams->addItem(_("Ümardustäpsus: ") + t);
}

QString TfmRiikideAruAllkontoti::GetTapsusText() const {
    return zq::statements::GetTapsusText(Params.tapsus);
}

double TfmRiikideAruAllkontoti::RoundValue(double x) const {
    return zq::statements::RoundValue(Params.tapsus, x);
}

void TfmRiikideAruAllkontoti::quAruanneAfterOpen(zq::db::DataSet& ds) {
    // While this is set, the filter accepts all rows and scrolling does nothing, so the appends
    // below don't refilter the half-filled tables.
    Loading = true;
    // Its destructor runs on an exception too, so a failed load can't leave the flag set or the
    // grids frozen.
    struct Restore {
        TfmRiikideAruAllkontoti* w;
        ~Restore() {
            w->Loading = false;
            w->tamAruanne->enableControls();
            w->tamAruRead->enableControls();
        }
    } restore{this};
    tamAruanne->disableControls();
    tamAruRead->disableControls();
    // Both tables are closed and opened again to start the load afresh, so rows of an earlier run
    // don't mix with the new ones.
    tamAruanne->close();
    tamAruRead->close();
    tamAruanne->open();
    tamAruRead->open();
    QList<TRiigiAllkRida> rows;
    // A null or unreadable balance counts as 0.
    const auto number = [&ds](const char* name) {
        return zq::Decimal::fromVariant(ds.value(QLatin1String(name))).value_or(zq::Decimal()).toDouble();
    };
    // The code is trimmed here because the filter compares codes exactly. Rounding is passed in at
    // this step, row by row, so the country totals are summed from the split rows and not from the
    // raw balances.
    for (ds.first(); !ds.eof(); ds.next())
        rows << SplitBalances(Params.tapsus, ds.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(),
                              ds.value(QStringLiteral("ALLKONTO_NR")).toInt(),
                              ds.value(QStringLiteral("PART_NIMI")).toString(), number("SALDO_APA"),
                              number("SALDO_APL"));
    for (const TRiigiAllkRida& r : rows) {
        tamAruRead->append();
        tamAruRead->setValue(QStringLiteral("RIIGI_KOOD"), r.riigiKood);
        tamAruRead->setValue(QStringLiteral("ALLKONTO_NR"), r.allkontoNr);
        tamAruRead->setValue(QStringLiteral("PART_NIMI"), r.partNimi);
        setOptional(*tamAruRead, "VARAD_APA", r.varadApa);
        setOptional(*tamAruRead, "VARAD_APL", r.varadApl);
        setOptional(*tamAruRead, "KOHUSTUSED_APA", r.kohustusedApa);
        setOptional(*tamAruRead, "KOHUSTUSED_APL", r.kohustusedApl);
        tamAruRead->post();
    }
    // Built from the same rows as the sub-account table, so the upper grid agrees with the lower
    // one.
    for (const TRiigiRida& c : SumByCountry(rows)) {
        tamAruanne->append();
        tamAruanne->setValue(QStringLiteral("RIIGI_KOOD"), c.riigiKood);
        tamAruanne->setValue(QStringLiteral("VARAD_APA"), c.varadApa);
        tamAruanne->setValue(QStringLiteral("VARAD_APL"), c.varadApl);
        tamAruanne->setValue(QStringLiteral("KOHUSTUSED_APA"), c.kohustusedApa);
        tamAruanne->setValue(QStringLiteral("KOHUSTUSED_APL"), c.kohustusedApl);
        tamAruanne->post();
    }
    // All rows are in memory by now, and both grids work from the memory tables without the query.
    ds.close();
    // Must be cleared before the moves below, because the filter and the scroll handler ignore the
    // current country while it is set.
    Loading = false;
    tamAruRead->first();
    tamAruanne->first();
    // Called directly so that the lower grid is filtered for the first country without relying on
    // first() to raise the event.
    tamAruanneAfterScroll(*tamAruanne);
}

void TfmRiikideAruAllkontoti::tamAruanneCalcFields(zq::db::DataSet& ds) {
    const QString kood = ds.value(QStringLiteral("RIIGI_KOOD")).toString();
    // The name stays empty for a blank code or when the window was given no main data module.
    ds.setValue(QStringLiteral("RIIGI_NIMI"),
                m_mainData && !kood.trimmed().isEmpty() ? m_mainData->GetRiigiNimi(kood, 0) : QString());
}

void TfmRiikideAruAllkontoti::tamAruanneAfterScroll(zq::db::DataSet&) {
    if (Loading)
        return;
    // The filter depends on the current row of tamAruanne, which tamAruRead can't notice by
    // itself, so it has to be told to filter again.
    tamAruRead->refilter();
    tamAruRead->first();
}

void TfmRiikideAruAllkontoti::tamAruReadFilterRecord(zq::db::DataSet& ds, bool& accept) {
    // Outside loading, a row passes when its country code equals that of the current country row.
    // With EE current above, only the EE sub-accounts remain below.
    accept = Loading || ds.value(QStringLiteral("RIIGI_KOOD")).toString() ==
                            tamAruanne->value(QStringLiteral("RIIGI_KOOD")).toString();
}

void TfmRiikideAruAllkontoti::RefreshData() {
    zq::util::TMyHourGlassSQL cursor;
    // Reopening the query raises afterOpen, which refills both memory tables. Nothing else has to
    // be refreshed here.
    quAruanne->close();
    quAruanne->open();
}

bool TfmRiikideAruAllkontoti::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    // The export takes the memory tables, because quAruanne is closed again as soon as its rows
    // are loaded.
    module.AddDataSet(tamAruRead, QString(), false, true, true);
    module.AddDataSet(tamAruanne, QString(), true, true, true);
    return true;
}

} // namespace zq::statements
