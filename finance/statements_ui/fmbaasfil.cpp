/*
 * Builds and runs the basic statement filter dialog, and a variant that adds sub-account and
 * currency. The constructor makes all the rows and keeps the optional panels hidden; SetupFilter()
 * later creates the parameter list and shows the panels the report asks for, once, at the first
 * show, load, save, OK or clear. OK turns date keywords into dates, checks the fields, stores them
 * and accepts; the caller then reads the values through the getters. The presentation currency
 * travels between the combo box and the list through m_esitusVal, since the list holds that string
 * and not the box.
 */
#include "finance/statements_ui/fmbaasfil.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/filter_buttons.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/checkvariableedit.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_placement.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// Makes the bare button without a click handler; addRangeRow() and addValueRow() connect it to
// PickInto().
QToolButton* pickButton(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Each item carries its code as data, which SetComboValuuta() and GetEsitusValuuta() work by.
// Today's base currency is added if the filling did not bring it, so the default can be selected
// even when dm is null or its list lacks it.
void FillEsitusValuutad(QComboBox& combo, zq::maindata::TdmMainData* dm) {
    combo.clear();
    zq::ui::fillPresentationCurrencies(combo, dm, QString());
    const QString today = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    if (combo.findData(today) < 0)
        combo.addItem(today, today);
}

// Selects by code and adds an unknown one: with three items and a code that none of them has, the
// code is appended and index 3 is selected. A blank code that matches no item gives index -1,
// which leaves nothing selected.
void SetComboValuuta(QComboBox& combo, const QString& code) {
    int index = combo.findData(code.trimmed());
    if (index < 0 && !code.trimmed().isEmpty()) {
        combo.addItem(code.trimmed(), code.trimmed());
        index = combo.count() - 1;
    }
    combo.setCurrentIndex(index);
}

// Takes the texts as typed, untrimmed. All the pointers must have been set by
// addEntryDimensionRows() first, as none is checked here.
TEntryDimensions TEntryDimensionRows::values() const {
    TEntryDimensions d;
    d.projektAlg = ed_P_PROJEKT_ALG->text();
    d.projektLopp = ed_P_PROJEKT_LOPP->text();
    d.projNull = cb_P_PROJ_NULL->isChecked();
    d.lepAlg = ed_P_LEP_ALG->text();
    d.lepLopp = ed_P_LEP_LOPP->text();
    d.lepNull = cb_P_LEP_NULL->isChecked();
    d.kmKood = edP_KM_KOOD->text();
    d.kmKoodNull = cbP_KM_KOOD_NULL->isChecked();
    d.riigiKood = edP_RIIGI_KOOD->text();
    d.riigiKoodNull = cbP_RIIGI_KOOD_NULL->isChecked();
    return d;
}

// The rows are built here, but the parameter list is not: a derived constructor has yet to add its
// own edits. memory may be null as long as the parameters are not loaded from or saved to the ini
// file.
TfmBaasFil::TfmBaasFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                       const QString& caption, const TReportParamMemory* memory)
    : QDialog(owner)
    , ReportName(reportName)
    , m_services(services)
    , m_memory(memory) {
    buildLayout(caption);
}

// Defined here, where TSaveCompList is a complete type, which deleting m_saveList requires.
TfmBaasFil::~TfmBaasFil() = default;

// Lays out three parts from top to bottom: the grid of rows, the box of optional panels and the
// button row. Derived filters add to the grid later, so their rows still come above the optional
// panels.
void TfmBaasFil::buildLayout(const QString& caption) {
    setObjectName(QStringLiteral("fmBaasFil"));
    if (!caption.isEmpty())
        setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_rows = new QGridLayout;
    outer->addLayout(m_rows);

    const int period = nextRow();
    m_rows->addWidget(new QLabel(_("K&uupäev: "), this), period, 0);
    edP_KUUP_ALG = addDateEdit(QStringLiteral("edP_KUUP_ALG"));
    ed_P_KUUP_LOPP = addDateEdit(QStringLiteral("ed_P_KUUP_LOPP"));
    m_rows->addWidget(edP_KUUP_ALG, period, 1);
    m_rows->addWidget(new QLabel(_("kuni"), this), period, 3);
    m_rows->addWidget(ed_P_KUUP_LOPP, period, 4);
    // The label was made before its edit, so it is fetched back from the grid to get its buddy:
    // the mnemonic in its text then moves the focus to the start date.
    qobject_cast<QLabel*>(m_rows->itemAtPosition(period, 0)->widget())->setBuddy(edP_KUUP_ALG);

    RangeRow konto = addRangeRow(m_rows, nextRow(), _("Konto:"), QStringLiteral("edP_KONTO_ALG"),
                                 QStringLiteral("edP_KONTO_LOPP"), 1);
    edP_KONTO_ALG = konto.from;
    edP_KONTO_LOPP = konto.to;
    btOtsiKontoAlg = konto.fromButton;
    btOtsiKontoLopp = konto.toButton;
    // Replaces the names addRangeRow() derived from the edits, which would be btOtsi_KONTO_ALG and
    // btOtsi_KONTO_LOPP.
    btOtsiKontoAlg->setObjectName(QStringLiteral("btOtsiKontoAlg"));
    btOtsiKontoLopp->setObjectName(QStringLiteral("btOtsiKontoLopp"));

    m_optional = new QVBoxLayout;
    m_optional->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_optional);
    // The order of these calls is the order of the panels on the screen, since each call appends
    // its panel to m_optional.
    panPVKlassFilt =
        buildClassPanel(QStringLiteral("panPVKlassFilt"), _("Põhivara kl:"), QStringLiteral("PVK"),
                        _("Ainult määramata põhivara klassifikaatoriga"), 63);
    panOkklFilt =
        buildClassPanel(QStringLiteral("panOkklFilt"), _("Omakapit.kl:"), QStringLiteral("OMAKAPIT_KOOD"),
                        _("Ainult määramata omakapit.klassifikaatoriga"), 81);
    panObklFilt =
        buildClassPanel(QStringLiteral("panObklFilt"), _("Objekti kl:"), QStringLiteral("OBJKL_KOOD"),
                        _("Ainult määramata objekti klassifikaatoriga"), 82);
    panTaklFilt =
        buildClassPanel(QStringLiteral("panTaklFilt"), _("Teg.ala kl:"), QStringLiteral("TEGEVUSALA_KOOD"),
                        _("Ainult määramata teg.ala klassifikaatoriga"), 83);
    panEMTAKFilt =
        buildClassPanel(QStringLiteral("panEMTAKFilt"), _("EMTAK kl:"), QStringLiteral("EMTAK_KOOD"),
                        _("Ainult määramata EMTAK klassifikaatoriga"), 84);
    panMmklFilt = buildClassPanel(QStringLiteral("panMmklFilt"), _("Mmkl:"), QStringLiteral("MM_KOOD"),
                                  _("Ainult määramata mm klassifikaatoriga"), 85);
    // The edits are found again by the names buildClassPanel() gave them. A name that differs in
    // one letter would leave a null pointer that the getters and the parameter list then use.
    edP_PVK_ALG = panPVKlassFilt->findChild<QLineEdit*>(QStringLiteral("edP_PVK_ALG"));
    edP_PVK_LOPP = panPVKlassFilt->findChild<QLineEdit*>(QStringLiteral("edP_PVK_LOPP"));
    cbP_PVK_NULL = panPVKlassFilt->findChild<QCheckBox*>(QStringLiteral("cbP_PVK_NULL"));
    // Rebuilds the three names from the prefix: OBJKL_KOOD gives edP_OBJKL_KOOD_ALG,
    // edP_OBJKL_KOOD_LOPP and cbP_OBJKL_KOOD_NULL. The prefix must be the one given to
    // buildClassPanel().
    const auto bind = [](QWidget* p, const QString& prefix, QLineEdit*& from, QLineEdit*& to,
                         QCheckBox*& box) {
        from = p->findChild<QLineEdit*>(QStringLiteral("edP_") + prefix + QStringLiteral("_ALG"));
        to = p->findChild<QLineEdit*>(QStringLiteral("edP_") + prefix + QStringLiteral("_LOPP"));
        box = p->findChild<QCheckBox*>(QStringLiteral("cbP_") + prefix + QStringLiteral("_NULL"));
    };
    bind(panOkklFilt, QStringLiteral("OMAKAPIT_KOOD"), edP_OMAKAPIT_KOOD_ALG, edP_OMAKAPIT_KOOD_LOPP,
         cbP_OMAKAPIT_KOOD_NULL);
    bind(panObklFilt, QStringLiteral("OBJKL_KOOD"), edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP,
         cbP_OBJKL_KOOD_NULL);
    bind(panTaklFilt, QStringLiteral("TEGEVUSALA_KOOD"), edP_TEGEVUSALA_KOOD_ALG, edP_TEGEVUSALA_KOOD_LOPP,
         cbP_TEGEVUSALA_KOOD_NULL);
    bind(panEMTAKFilt, QStringLiteral("EMTAK_KOOD"), edP_EMTAK_KOOD_ALG, edP_EMTAK_KOOD_LOPP,
         cbP_EMTAK_KOOD_NULL);
    bind(panMmklFilt, QStringLiteral("MM_KOOD"), edP_MM_KOOD_ALG, edP_MM_KOOD_LOPP, cbP_MM_KOOD_NULL);

    panRRmtpFilt = new QWidget(this);
    panRRmtpFilt->setObjectName(QStringLiteral("panRRmtpFilt"));
    auto* rr = new QGridLayout(panRRmtpFilt);
    rr->setContentsMargins(0, 0, 0, 0);
    edP_R_TEH_PART_KOOD = addValueRow(rr, 0, _("TP:"), QStringLiteral("edP_R_TEH_PART_KOOD"), 60);
    edP_R_TEGEVUSALA_KOOD = addValueRow(rr, 1, _("TT:"), QStringLiteral("edP_R_TEGEVUSALA_KOOD"), 61);
    edP_R_ALLIKAS_KOOD = addValueRow(rr, 2, _("A:"), QStringLiteral("edP_R_ALLIKAS_KOOD"), 59);
    edP_R_RAHAVOO_KOOD = addValueRow(rr, 3, _("R:"), QStringLiteral("edP_R_RAHAVOO_KOOD"), 62);
    // Starts hidden like the class panels; SetupFilter() shows it when HasRRmtp() answers true.
    panRRmtpFilt->hide();
    m_optional->addWidget(panRRmtpFilt);

    const FilterButtonRow buttons = makeFilterButtonRow(
        this, [this] { btOkClick(); }, [this] { btPuhastaClick(); });
    panEsitusValuuta = buttons.currencyPanel;
    cbEsitusValuuta = buttons.currency;
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    btPuhasta = buttons.clear;
    outer->addLayout(buttons.layout);
    // Comes last because cbEsitusValuuta is set only just above.
    fillCurrencies();
}

// Appends four rows in the order project, contract, VAT code, country, and stores their widgets in
// dims, which stays the caller's. Call it once for a dialog, since a second call would add the
// rows again under the same object names.
void TfmBaasFil::addEntryDimensionRows(TEntryDimensionRows& dims, const QString& lepingLabel) {
    RangeRow proj = addRangeRow(rows(), nextRow(), _("Projekt:"), QStringLiteral("ed_P_PROJEKT_ALG"),
                                QStringLiteral("ed_P_PROJEKT_LOPP"), 7, QStringLiteral("cb_P_PROJ_NULL"),
                                _("Ainult määramata projektiga"));
    dims.ed_P_PROJEKT_ALG = proj.from;
    dims.ed_P_PROJEKT_LOPP = proj.to;
    dims.cb_P_PROJ_NULL = proj.nullBox;
    RangeRow lep = addRangeRow(rows(), nextRow(), lepingLabel, QStringLiteral("ed_P_LEP_ALG"),
                               QStringLiteral("ed_P_LEP_LOPP"), 6, QStringLiteral("cb_P_LEP_NULL"),
                               _("Ainult määramata lepinguga"));
    dims.ed_P_LEP_ALG = lep.from;
    dims.ed_P_LEP_LOPP = lep.to;
    dims.cb_P_LEP_NULL = lep.nullBox;
    // addValueRow() returns only the edit, so the box comes back through the last argument.
    dims.edP_KM_KOOD = addValueRow(rows(), nextRow(), _("KM kood:"), QStringLiteral("edP_KM_KOOD"), 12,
                                   QStringLiteral("cbP_KM_KOOD_NULL"), _("Ainult määramata KM koodiga"),
                                   &dims.cbP_KM_KOOD_NULL);
    dims.edP_RIIGI_KOOD = addValueRow(rows(), nextRow(), _("Riik:"), QStringLiteral("edP_RIIGI_KOOD"), 58,
                                      QStringLiteral("cbP_RIIGI_KOOD_NULL"), _("Ainult määramata riigiga"),
                                      &dims.cbP_RIIGI_KOOD_NULL);
}

// Needs the parameter list to exist already, so it belongs in an InitParamList() after the base's
// call or after NewParamList().
void TfmBaasFil::saveEntryDimensions(const TEntryDimensionRows& dims) {
    zq::ui::TSaveCompList& l = *SaveList();
    l.AddComponent(dims.cb_P_PROJ_NULL, QStringLiteral("P_PROJ_NULL"), QString());
    l.AddComponent(dims.ed_P_LEP_ALG, QStringLiteral("P_LEP_ALG"), QString());
    l.AddComponent(dims.ed_P_LEP_LOPP, QStringLiteral("P_LEP_LOPP"), QString());
    l.AddComponent(dims.cb_P_LEP_NULL, QStringLiteral("P_LEP_NULL"), QString());
    l.AddComponent(dims.edP_KM_KOOD, QStringLiteral("P_KM_KOOD"), QString());
    l.AddComponent(dims.cbP_KM_KOOD_NULL, QStringLiteral("P_KM_KOOD_NULL"), QString());
    l.AddComponent(dims.edP_RIIGI_KOOD, QStringLiteral("P_RIIGI_KOOD"), QString());
    l.AddComponent(dims.cbP_RIIGI_KOOD_NULL, QStringLiteral("P_RIIGI_KOOD_NULL"), QString());
}

zq::db::TEditBtn* TfmBaasFil::addDateEdit(const QString& name) {
    auto* edit = new zq::db::TEditBtn(this);
    edit->setObjectName(name);
    connectDateEdit(edit);
    return edit;
}

void TfmBaasFil::connectDateEdit(zq::db::TEditBtn* edit) {
    // Leaving the edit completes a short date the way the finance program
    // reads typed dates, and shows a keyword (TANA ...) as its date while the
    // saved-parameter list keeps the keyword; the button offers the calendar,
    // whose pick is a fixed date.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        // An empty edit stays empty, and a keyword is left to the list. Before SetupFilter() has
        // run there is no list, and the text is completed as an ordinary date.
        const QString text = edit->text().trimmed();
        if (text.isEmpty() || (m_saveList && m_saveList->ShowKeywordDate(edit)))
            return;
        edit->setText(zq::ledger::normalizeDateTextWithSeparators(text, QStringLiteral(".-/,")));
    });
    connect(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
        zq::ui::runGuarded([this, edit] {
            // The calendar opens on the date in the edit, or on today when the text does not read
            // as a date. A cancelled calendar changes nothing.
            const QDate start = zq::util::TryParseDateText(edit->text()).value_or(QDate::currentDate());
            if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
                edit->setText(zq::util::DateText(*date));
                // The keyword kept for this edit is dropped, or it would still stand for the field
                // after a fixed date was picked.
                if (m_saveList)
                    m_saveList->SetRelativeDate(edit, {});
            }
        });
    });
}

// Finds only widgets placed directly in the grid; one inside a panel gives -1, and so does one in
// m_optional.
int TfmBaasFil::rowOf(QWidget* widget) const {
    const int index = m_rows->indexOf(widget);
    if (index < 0)
        return -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    m_rows->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

// Moves the rows of the given widgets to the top in the given order and keeps the others behind
// them in their old order. Whole rows move, so one widget of a row is enough to name it.
void TfmBaasFil::arrangeRows(const QList<QWidget*>& rowWidgets) {
    // Holds old row numbers at their new places. With five rows and widgets from rows 3 and 1 it
    // becomes 3, 1, 0, 2, 4, so what stood in row 0 goes to row 2.
    QList<int> order;
    for (QWidget* w : rowWidgets) {
        // A widget outside the grid is passed over, and a second widget of the same row does not
        // list that row twice.
        const int row = rowOf(w);
        if (row >= 0 && !order.contains(row))
            order << row;
    }
    for (int row = 0; row < m_nextRow; ++row)
        if (!order.contains(row))
            order << row;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    QList<Placed> items;
    // The grid is emptied before anything is put back; otherwise moved items would mix with those
    // still waiting under their old row numbers.
    while (m_rows->count() > 0) {
        Placed p{nullptr, 0, 0, 0, 0};
        // The position must be read before takeAt(), which removes the item from the grid. The
        // item itself is not deleted: it belongs to this method until addItem() gives it back.
        m_rows->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = m_rows->takeAt(0);
        items << p;
    }
    for (const Placed& p : items)
        m_rows->addItem(p.item, int(order.indexOf(p.row)), p.column, p.rowSpan, p.columnSpan);
}

// Lifts an optional panel into the grid, where arrangeRows() can move it. It leaves m_optional
// first, since a widget is managed by one layout at a time, and it spans the seven columns a range
// row uses. It is shown at once, whatever the Has... methods answer.
void TfmBaasFil::addPanelRow(QWidget* panel) {
    m_optional->removeWidget(panel);
    m_rows->addWidget(panel, nextRow(), 0, 1, 7);
    panel->show();
}

// Fills columns 0 to 5 with the caption, the lower edit and its button, the word between, and the
// upper edit and its button; the box takes column 6. Without nullName no box is made and nullBox
// is not set here.
TfmBaasFil::RangeRow TfmBaasFil::addRangeRow(QGridLayout* grid, int row, const QString& label,
                                             const QString& fromName, const QString& toName, int kind,
                                             const QString& nullName, const QString& nullCaption) {
    // A grid set on a panel gives that panel as parent, so the fields hide with it and its
    // findChild() reaches them.
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    RangeRow r;
    r.from = new QLineEdit(parent);
    r.from->setObjectName(fromName);
    r.to = new QLineEdit(parent);
    r.to->setObjectName(toName);
    // The button's name keeps what follows the first P of the edit's name: ed_P_LEP_ALG gives
    // btOtsi_LEP_ALG.
    r.fromButton = pickButton(parent, QStringLiteral("btOtsi") + fromName.mid(fromName.indexOf(u'P') + 1));
    r.toButton = pickButton(parent, QStringLiteral("btOtsi") + toName.mid(toName.indexOf(u'P') + 1));
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(r.from);
    grid->addWidget(caption, row, 0);
    grid->addWidget(r.from, row, 1);
    grid->addWidget(r.fromButton, row, 2);
    grid->addWidget(new QLabel(_("kuni"), parent), row, 3);
    grid->addWidget(r.to, row, 4);
    grid->addWidget(r.toButton, row, 5);
    if (!nullName.isEmpty()) {
        r.nullBox = new QCheckBox(nullCaption, parent);
        r.nullBox->setObjectName(nullName);
        grid->addWidget(r.nullBox, row, 6);
    }
    // Both buttons look up the same kind, but each handler keeps its own edit pointer by value,
    // because the loop's variables are gone by the time of a click.
    for (auto [edit, button] : {std::pair{r.from, r.fromButton}, std::pair{r.to, r.toButton}})
        connect(button, &QToolButton::clicked, this,
                [this, e = edit, kind] { zq::ui::runGuarded([this, e, kind] { PickInto(*e, kind); }); });
    return r;
}

// A row with a single value: the caption and the edit, with a button in column 2 unless kind is 0.
// The box, made only when nullName is given, spans columns 3 to 6.
QLineEdit* TfmBaasFil::addValueRow(QGridLayout* grid, int row, const QString& label, const QString& name,
                                   int kind, const QString& nullName, const QString& nullCaption,
                                   QCheckBox** nullBox) {
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (kind) {
        // Skips the underscore after the P too, unlike a range row: edP_KM_KOOD gives
        // btOtsiKM_KOOD.
        QToolButton* b = pickButton(parent, QStringLiteral("btOtsi") + name.mid(name.indexOf(u'P') + 2));
        grid->addWidget(b, row, 2);
        connect(b, &QToolButton::clicked, this,
                [this, edit, kind] { zq::ui::runGuarded([this, edit, kind] { PickInto(*edit, kind); }); });
    }
    if (!nullName.isEmpty()) {
        auto* box = new QCheckBox(nullCaption, parent);
        box->setObjectName(nullName);
        grid->addWidget(box, row, 3, 1, 4);
        // Written only when a box was made, so the caller's pointer keeps its earlier value
        // otherwise.
        if (nullBox)
            *nullBox = box;
    }
    return edit;
}

// Makes one range row in a panel of its own, so that a whole class can be shown or hidden at once.
// The panel starts hidden at the end of m_optional.
QWidget* TfmBaasFil::buildClassPanel(const QString& panelName, const QString& label, const QString& prefix,
                                     const QString& nullCaption, int kind) {
    auto* panel = new QWidget(this);
    panel->setObjectName(panelName);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Both branches give P_ and the prefix, so PVK becomes P_PVK and the lower edit edP_PVK_ALG.
    const QString base =
        prefix == QLatin1String("PVK") ? QStringLiteral("P_PVK") : QStringLiteral("P_") + prefix;
    addRangeRow(grid, 0, label, QStringLiteral("ed") + base + QStringLiteral("_ALG"),
                QStringLiteral("ed") + base + QStringLiteral("_LOPP"), kind,
                QStringLiteral("cb") + base + QStringLiteral("_NULL"), nullCaption);
    panel->hide();
    m_optional->addWidget(panel);
    return panel;
}

void TfmBaasFil::fillCurrencies() {
    FillEsitusValuutad(*cbEsitusValuuta, m_services.dmMainData);
}

// The base currency by today's date, not by the dates typed in the filter.
QString TfmBaasFil::todayCurrency() const {
    return zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
}

QString TfmBaasFil::kuupAlg() const {
    return edP_KUUP_ALG->text();
}

QString TfmBaasFil::kuupLopp() const {
    return ed_P_KUUP_LOPP->text();
}

QString TfmBaasFil::kontoAlg() const {
    return edP_KONTO_ALG->text();
}

QString TfmBaasFil::kontoLopp() const {
    return edP_KONTO_LOPP->text();
}

namespace {

// isVisibleTo() asks whether the box would show if its window did, so a closed dialog still gives
// the right answer where isVisible() would give false. A box that showPanel() hid, or one in a
// hidden panel, counts as unchecked. The two texts are returned whatever is visible.
TCodeRange filterCodeRange(const QLineEdit* from, const QLineEdit* to, const QCheckBox* box) {
    // Read also after the dialog closed: the box counts where the dialog shows it.
    return {from->text(), to->text(), box && box->isVisibleTo(box->window()) && box->isChecked()};
}

} // namespace

TCodeRange TfmBaasFil::pvKlass() const {
    return filterCodeRange(edP_PVK_ALG, edP_PVK_LOPP, cbP_PVK_NULL);
}

TCodeRange TfmBaasFil::omakapitKlass() const {
    return filterCodeRange(edP_OMAKAPIT_KOOD_ALG, edP_OMAKAPIT_KOOD_LOPP, cbP_OMAKAPIT_KOOD_NULL);
}

TCodeRange TfmBaasFil::objektiKlass() const {
    return filterCodeRange(edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, cbP_OBJKL_KOOD_NULL);
}

TCodeRange TfmBaasFil::tegevusalaKlass() const {
    return filterCodeRange(edP_TEGEVUSALA_KOOD_ALG, edP_TEGEVUSALA_KOOD_LOPP, cbP_TEGEVUSALA_KOOD_NULL);
}

TCodeRange TfmBaasFil::emtakKlass() const {
    return filterCodeRange(edP_EMTAK_KOOD_ALG, edP_EMTAK_KOOD_LOPP, cbP_EMTAK_KOOD_NULL);
}

TCodeRange TfmBaasFil::mmKlass() const {
    return filterCodeRange(edP_MM_KOOD_ALG, edP_MM_KOOD_LOPP, cbP_MM_KOOD_NULL);
}

// The codes come in the order TP, TT, A, R that the struct is filled in. They are read from the
// edits even when the panel is hidden.
TRRmtpCodes TfmBaasFil::rrmtpCodes() const {
    return {edP_R_TEH_PART_KOOD->text(), edP_R_TEGEVUSALA_KOOD->text(), edP_R_ALLIKAS_KOOD->text(),
            edP_R_RAHAVOO_KOOD->text()};
}

// The code comes from the item's data, not its displayed text; with nothing selected it is empty.
QString TfmBaasFil::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

void TfmBaasFil::SetEsitusValuuta(const QString& code) {
    SetComboValuuta(*cbEsitusValuuta, code);
}

// SetupFilter() must run first: it shows and hides the panels that the placing measures. Later
// shows find the list already made and keep what the user entered.
void TfmBaasFil::showEvent(QShowEvent* event) {
    SetupFilter();
    // The rows the filter shows decide its size.
    zq::ui::PlaceNewWindow(this);
    QDialog::showEvent(event);
}

// The answers here and below describe the plainest filter: a required start date and a
// presentation currency, with no class, sales-tax or state-accounting panels.
bool TfmBaasFil::IsAlgusKuupRequired() {
    return true;
}
bool TfmBaasFil::HasPVKlass() {
    return false;
}
bool TfmBaasFil::HasRRmtp() {
    return false;
}
bool TfmBaasFil::HasKlassid() {
    return false;
}
bool TfmBaasFil::HasMmkl() {
    return false;
}
bool TfmBaasFil::HasEsitusValuuta() {
    return true;
}

// Hiding the box does more than tidy the row, because filterCodeRange() takes a hidden box as
// unchecked. box is null for a panel without one.
void TfmBaasFil::showPanel(QWidget* panel, bool withNullBox, QCheckBox* box) {
    panel->show();
    if (box)
        box->setVisible(withNullBox);
}

// The existence of m_saveList marks the setup as done, so each InitParamList() must create it,
// itself or through the base. Repeated calls return at once and do not reset the fields.
void TfmBaasFil::SetupFilter() {
    if (m_saveList)
        return;
    InitParamList();
    if (HasRRmtp())
        showPanel(panRRmtpFilt, false, nullptr);
    if (HasMmkl())
        showPanel(panMmklFilt, HasMmklNull(), cbP_MM_KOOD_NULL);
    if (HasKlassid()) {
        showPanel(panEMTAKFilt, HasEMTAKNull(), cbP_EMTAK_KOOD_NULL);
        showPanel(panTaklFilt, HasTegAlaNull(), cbP_TEGEVUSALA_KOOD_NULL);
        showPanel(panObklFilt, HasObjKlNull(), cbP_OBJKL_KOOD_NULL);
        showPanel(panOkklFilt, HasOmakapitNull(), cbP_OMAKAPIT_KOOD_NULL);
    }
    if (HasPVKlass())
        showPanel(panPVKlassFilt, HasPVKlassNull(), cbP_PVK_NULL);
    // The currency row is the one part that starts visible, so it is set either way and not only
    // shown.
    panEsitusValuuta->setVisible(HasEsitusValuuta());
    if (HasEsitusValuuta())
        SetEsitusValuuta(todayCurrency());
}

// Registers only the fields the report shows, by the same questions SetupFilter() asks. A derived
// version calls this one first and then adds its own fields. The store is asked for through a
// function, so GetParamStore() answers when the list calls it and not now.
void TfmBaasFil::InitParamList() {
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetParamStore(); });
    zq::ui::TSaveCompList& l = *m_saveList;
    l.AddComponent(edP_KUUP_ALG, QStringLiteral("ALGUSKUUPAEV"), QString(), 1, 1, 0);
    l.AddComponent(ed_P_KUUP_LOPP, QStringLiteral("LOPUKUUPAEV"), QString(), 1, 2, 0);
    l.AddComponent(edP_KONTO_ALG, QStringLiteral("KONTO_ALG"), QString());
    l.AddComponent(edP_KONTO_LOPP, QStringLiteral("KONTO_LOPP"), QString());
    if (HasPVKlass()) {
        l.AddComponent(edP_PVK_ALG, QStringLiteral("PVK_ALG"), QString());
        l.AddComponent(edP_PVK_LOPP, QStringLiteral("PVK_LOPP"), QString());
        // The box is listed only where the panel shows it, so that no stored tick belongs to a box
        // the user cannot see.
        if (HasPVKlassNull())
            l.AddComponent(cbP_PVK_NULL, QStringLiteral("PVK_NULL"), QString());
    }
    if (HasKlassid()) {
        // The key is the common part of three names: OBJKL_KOOD gives OBJKL_KOOD_ALG,
        // OBJKL_KOOD_LOPP and, with a box, OBJKL_KOOD_NULL.
        const struct {
            QLineEdit* from;
            QLineEdit* to;
            QCheckBox* box;
            const char* key;
            bool withBox;
        } classes[] = {
            {edP_OMAKAPIT_KOOD_ALG, edP_OMAKAPIT_KOOD_LOPP, cbP_OMAKAPIT_KOOD_NULL, "OMAKAPIT_KOOD",
             HasOmakapitNull()},
            {edP_OBJKL_KOOD_ALG, edP_OBJKL_KOOD_LOPP, cbP_OBJKL_KOOD_NULL, "OBJKL_KOOD", HasObjKlNull()},
            {edP_TEGEVUSALA_KOOD_ALG, edP_TEGEVUSALA_KOOD_LOPP, cbP_TEGEVUSALA_KOOD_NULL, "TEGEVUSALA_KOOD",
             HasTegAlaNull()},
            {edP_EMTAK_KOOD_ALG, edP_EMTAK_KOOD_LOPP, cbP_EMTAK_KOOD_NULL, "EMTAK_KOOD", HasEMTAKNull()},
        };
        for (const auto& c : classes) {
            const QString key = QString::fromLatin1(c.key);
            l.AddComponent(c.from, key + QStringLiteral("_ALG"), QString());
            l.AddComponent(c.to, key + QStringLiteral("_LOPP"), QString());
            if (c.withBox)
                l.AddComponent(c.box, key + QStringLiteral("_NULL"), QString());
        }
    }
    // The sales-tax range is remembered like the other classifier ranges,
    // so that "Puhasta" and a saved set treat every shown range alike.
    if (HasMmkl()) {
        l.AddComponent(edP_MM_KOOD_ALG, QStringLiteral("MM_KOOD_ALG"), QString());
        l.AddComponent(edP_MM_KOOD_LOPP, QStringLiteral("MM_KOOD_LOPP"), QString());
        if (HasMmklNull())
            l.AddComponent(cbP_MM_KOOD_NULL, QStringLiteral("MM_KOOD_NULL"), QString());
    }
    if (HasRRmtp()) {
        l.AddComponent(edP_R_TEH_PART_KOOD, QStringLiteral("R_TEH_PART_KOOD"), QString());
        l.AddComponent(edP_R_TEGEVUSALA_KOOD, QStringLiteral("R_TEGEVUSALA_KOOD"), QString());
        l.AddComponent(edP_R_ALLIKAS_KOOD, QStringLiteral("R_ALLIKAS_KOOD"), QString());
        l.AddComponent(edP_R_RAHAVOO_KOOD, QStringLiteral("R_RAHAVOO_KOOD"), QString());
    }
    // The chosen code is remembered, not the place in the list.
    l.AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), todayCurrency());
}

// Starts an empty list in place of the standard one, for a filter that registers its own fields
// only. An earlier list is destroyed, so a reference to it must not be kept.
zq::ui::TSaveCompList& TfmBaasFil::NewParamList() {
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetParamStore(); });
    return *m_saveList;
}

// Chooses the entry the values are stored under: empty when parameters are not to be remembered,
// the shared ARUANNE when reports use one set, else the report's own name. A missing memory, or a
// missing name where one is needed, throws.
QString TfmBaasFil::GetParamEntry() {
    if (!m_memory)
        throw zq::util::EZQError(QStringLiteral("Salvestamise juhtbox NULL"));
    if (!m_memory->rememberParams())
        return {};
    if (!m_memory->keepParamsApart())
        return QStringLiteral("ARUANNE");
    if (ReportName.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Entry name NULL"));
    return ReportName;
}

// Without main data there is no file to name and the answer is empty. Without a memory the
// company's own file is taken, as if parameters were kept per company.
QString TfmBaasFil::GetParamStore() {
    zq::maindata::TdmMainData* dm = m_services.dmMainData;
    if (!dm)
        return {};
    const bool perCompany = m_memory ? m_memory->paramsPerCompany() : true;
    return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
}

// Reads from list when one is given, else from the ini file. GetParamEntry() is asked only in the
// second case, so a dialog without a memory can load from a list but throws without one.
void TfmBaasFil::LoadParams(const QStringList* list) {
    SetupFilter();
    // Starts from the code now selected, so a load that leaves m_esitusVal untouched keeps that
    // choice.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->LoadFromStrings(list);
    else
        m_saveList->LoadFromIni(GetParamEntry(), GetParamStore());
    // The list has written only the string, so the combo box is set from it here. A blank code is
    // ignored rather than clearing the selection, and a code the combo box lacks is added to it.
    if (HasEsitusValuuta() && !m_esitusVal.trimmed().isEmpty())
        SetEsitusValuuta(m_esitusVal);
}

void TfmBaasFil::SaveParams(QStringList* list) {
    SetupFilter();
    // Must precede the saving: the list reads m_esitusVal, which does not follow the combo box by
    // itself.
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_saveList->SaveToStrings(list, false, false);
    else
        m_saveList->SaveToIni(GetParamEntry(), GetParamStore());
}

bool TfmBaasFil::CheckDateEdit(const QLineEdit& edit, bool required, const QString& title,
                               QStringList& messages) {
    return zq::ui::CheckVariableEdit(&edit, zq::ui::TVariableKind::Date, required, title, messages);
}

// Both dates are checked even if the first one fails, so the user sees all the messages at once.
// The answer rests on the whole list, so it must come in empty: a message already there makes the
// check fail. Only the start date can be required.
bool TfmBaasFil::CheckParams(QStringList& messages) {
    CheckDateEdit(*edP_KUUP_ALG, IsAlgusKuupRequired(), _("alguskuupäev"), messages);
    CheckDateEdit(*ed_P_KUUP_LOPP, false, _("lõpukuupäev"), messages);
    return messages.isEmpty();
}

// Keywords become dates first, so that the check sees what the getters will return. The values are
// saved before accept(), so a save that throws leaves the dialog open. When the check fails the
// messages appear one to a line and the dialog stays as it is.
void TfmBaasFil::btOkClick() {
    SetupFilter();
    m_saveList->ShowKeywordDates();
    QStringList messages;
    if (CheckParams(messages)) {
        SaveParams(nullptr);
        accept();
        return;
    }
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, messages.join(u'\n'), _("Viga"));
}

// The combo box is not in the list, only m_esitusVal is, so SetDefaults() cannot reset the box and
// it is set here.
void TfmBaasFil::btPuhastaClick() {
    SetupFilter();
    m_saveList->SetDefaults();
    SetEsitusValuuta(todayCurrency());
}

// Opens the list of the kind, searched by the edit's trimmed text. A blank answer leaves the edit
// as it was, and without a look-up object nothing happens. The object is read at each click, not
// when the button is made.
void TfmBaasFil::PickInto(QLineEdit& edit, int kind) {
    zq::ui::KindLookup* lookup = m_services.dmOtsija;
    if (!lookup)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit.text().trimmed();
    request.forceList = true;
    const QString chosen = lookup->LookupByKind(request);
    if (!chosen.trimmed().isEmpty())
        edit.setText(chosen.trimmed());
}

// --- with sub-account and currency --------------------------------------

TfmBaasFilAkVal::TfmBaasFilAkVal(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                                 const QString& caption, const TReportParamMemory* memory)
    : TfmBaasFil(services, owner, reportName, caption, memory) {
    // The base constructor has already laid out the dates and the account, so these two rows
    // follow them in the grid.
    RangeRow ak = addRangeRow(rows(), nextRow(), _("Allkonto:"), QStringLiteral("ed_P_AK_ALG"),
                              QStringLiteral("ed_P_AK_LOPP"), 2);
    ed_P_AK_ALG = ak.from;
    ed_P_AK_LOPP = ak.to;
    btOtsiAKAlg = ak.fromButton;
    btOtsiAKLopp = ak.toButton;
    btOtsiAKAlg->setObjectName(QStringLiteral("btOtsiAKAlg"));
    btOtsiAKLopp->setObjectName(QStringLiteral("btOtsiAKLopp"));
    const int row = nextRow();
    ed_P_VAL_KOOD = addValueRow(rows(), row, _("Valuuta:"), QStringLiteral("ed_P_VAL_KOOD"), 4);
    // addValueRow() returns only the edit, so the button is fetched from column 2. It is there
    // because the kind is not 0; with 0 there would be no item to take the widget from.
    btOtsiValuuta = qobject_cast<QToolButton*>(rows()->itemAtPosition(row, 2)->widget());
    btOtsiValuuta->setObjectName(QStringLiteral("btOtsiValuuta"));
}

QString TfmBaasFilAkVal::akAlg() const {
    return ed_P_AK_ALG->text();
}

QString TfmBaasFilAkVal::akLopp() const {
    return ed_P_AK_LOPP->text();
}

QString TfmBaasFilAkVal::valKood() const {
    return ed_P_VAL_KOOD->text();
}

void TfmBaasFilAkVal::InitParamList() {
    // Must come first: it creates the list that SaveList() gives below.
    TfmBaasFil::InitParamList();
    SaveList()->AddComponent(ed_P_AK_ALG, QStringLiteral("ALLKONTO_ALG"), QString());
    SaveList()->AddComponent(ed_P_AK_LOPP, QStringLiteral("ALLKONTO_LOPP"), QString());
    SaveList()->AddComponent(ed_P_VAL_KOOD, QStringLiteral("VALUUTA"), QString());
}

// An account is demanded from every named report but KAIBEANDMIK and RAHAVOOG; a filter without a
// name does not demand one. The names are compared exactly, case included.
bool TfmBaasFilAkVal::IsKontoRequired() {
    return !ReportName.isEmpty() && ReportName != QLatin1String("KAIBEANDMIK") &&
           ReportName != QLatin1String("RAHAVOOG");
}

// The base check runs first, so a bad date and a missing account are reported together. Only the
// lower limit is demanded, and one of mere spaces counts as missing.
bool TfmBaasFilAkVal::CheckParams(QStringList& messages) {
    const bool result = TfmBaasFil::CheckParams(messages);
    if (IsKontoRequired() && edP_KONTO_ALG->text().trimmed().isEmpty()) {
        messages << _("Kontotingimuse määramine on kohustuslik");
        return false;
    }
    return result;
}

} // namespace zq::statements
