// The act window's component rows: their grid, the current row's card, their
// editing and the components added to the act.
#include "assets/act_ui/fmpvaktbaas.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvaktymberh.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::assets {

using zq::ui::TLDokState;
using zq::util::_;

namespace {

// One field of the row card. The column name is the key to everything about the field: its entries
// in m_rowEdits, m_rowLabels, m_marks and m_current, its object names, and the tests in cellText()
// and rowEdited(). It must be spelt alike in all of them.
struct Veerg {
    const char* column;
    const char* caption; // the row card's label
    // Null where the table gives no grid title; showRows() would then head such a column with its
    // column name.
    const char* grid;    // the grid's title
};

// The row card in its order.
const Veerg kReaVeerud[] = {
    {"PV_KOMP_ID", "PvKompID", "PvKompID"},
    {"PVK_NIMI", "Põhivarakomponendi nimi", "Nimi"},
    {"PVK_NIMI_2", "Põhivarakomponendi nimi teises keeles", nullptr},
    {"SOETUSMAKSUMUS", "Soetusmaksumus", "SoetusMaksumus"},
    {"AMORT", "Amort", "Amort"},
    {"AMORT_RESURSIS", "Amort ressursis", "AmortRessursis"},
    {"AMORT_RESURSIS_TEG", "Amort ressursis tegelik", "AmortRessursisTegelik"},
    {"JAAKVAARTUS", "Jääkväärtus", "JääkVäärtus"},
    {"JAAKVAARTUS_RESURSIS", "Jääkväärtus ressursis", "JääkVäärtusRessursis"},
    {"TURUVAARTUS", "Turuväärtus", "TuruVäärtus"},
    {"KOGURESURSS", "Koguressurss", "KoguRessurss"},
    {"EELDATAV_JAAK_VAARTUS", "Eeldatav jääkväärtus", "EeldatavJääkVäärtus"},
    {"AMORDI_MAAR", "Amordimäär %", "AmordiMäär"},
    {"KASULIK_ELUIGA", "Kasulik eluiga aastat", "KasulikEluiga"},
    {"LEPING_ID", "Leping", nullptr},
    {"PROJEKT_ID", "Projekt", nullptr},
};

// The columns kept as decimals in a row's values, unlike the names, ids and date, which have
// members of their own. The list decides which fields rowEdited() parses as numbers, which ones
// react to editingFinished and which ones showRowValues() rewrites. Its order is also the column
// order of an acquisition act's grid.
const QStringList kSummad = {QStringLiteral("SOETUSMAKSUMUS"),        QStringLiteral("AMORT"),
                             QStringLiteral("AMORT_RESURSIS"),        QStringLiteral("AMORT_RESURSIS_TEG"),
                             QStringLiteral("JAAKVAARTUS"),           QStringLiteral("JAAKVAARTUS_RESURSIS"),
                             QStringLiteral("TURUVAARTUS"),           QStringLiteral("KOGURESURSS"),
                             QStringLiteral("EELDATAV_JAAK_VAARTUS"), QStringLiteral("AMORDI_MAAR"),
                             QStringLiteral("KASULIK_ELUIGA")};

// Amounts in the components' grid: at least the cents, the Estonian separators.
QString decimalText(const QVariant& v) {
    // Where fromVariant() yields nothing the text stays empty, so a missing amount looks different
    // from a zero.
    const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
    return d ? zq::db::formatNumber(QStringLiteral("#,##0.00##"), *d) : QString();
}

std::optional<zq::Decimal> parseDecimal(QString text) {
    // Typed text may have spaces between the thousands and a decimal comma: "1 234,5" becomes
    // "1234.5" before it is parsed.
    text = text.trimmed().remove(u' ').replace(u',', u'.');
    // An emptied field means no value, not zero.
    if (text.isEmpty())
        return std::nullopt;
    return zq::Decimal::parse(text);
}

} // namespace

// --- layout ---------------------------------------------------------------------------

void TfmPvAktBaas::setRowLabel(const QString& column, const QString& caption) {
    // A column without a label is passed over silently, so this has an effect only after
    // buildRows() has filled m_rowLabels.
    if (QLabel* l = m_rowLabels.value(column))
        l->setText(caption);
}

// Builds the first two pages and fills the maps of edits, labels and marks that the showing and
// editing methods look up by column. The order of the pages matters: the grid is page 0 and the
// row's card page 1, the index that GotoRow(), the double click and the adding of a row pass to
// setCurrentIndex().
void TfmPvAktBaas::buildRows() {
    pcRead = new QTabWidget(this);
    pcRead->setObjectName(QStringLiteral("pcRead"));
    auto* tsKomponendid = new QWidget(pcRead);
    tsKomponendid->setObjectName(QStringLiteral("tsKomponendid"));
    auto* box = new QVBoxLayout(tsKomponendid);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    dgPohiVaraKomp = new QTableWidget(tsKomponendid);
    dgPohiVaraKomp->setObjectName(QStringLiteral("dgPohiVaraKomp"));
    dgPohiVaraKomp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgPohiVaraKomp->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgPohiVaraKomp->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(dgPohiVaraKomp);
    // The signal also fires when showRows() and selectRow() move the current cell themselves.
    // m_showing is true at those moments; without the test selectRow() would be entered again in
    // the middle of an update.
    connect(dgPohiVaraKomp, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        zq::ui::runGuarded([&] {
            if (!m_showing)
                selectRow(row);
        });
    });
    zq::ui::connectGuarded(dgPohiVaraKomp, &QTableWidget::cellDoubleClicked, this,
                           [this] { dgPohiVaraKompDblClick(); });
    // Insert adds a row and Ctrl+Delete deletes one, as the buttons below.
    dgPohiVaraKomp->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, tsKomponendid);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    auto* btFirst = button("btEsimeneRida", QStringLiteral("|<"));
    auto* btPrior = button("btEelmineRida", QStringLiteral("<"));
    auto* btNext = button("btJargmineRida", QStringLiteral(">"));
    auto* btLast = button("btViimaneRida", QStringLiteral(">|"));
    btLisaRida = button("btLisaRida", QStringLiteral("+"));
    btKustutaRida = button("btKustutaRida", QStringLiteral("-"));
    btVarskendaRida = button("btVarskendaRida", _("Värskenda"));
    buttons->addStretch(1);
    btAvaPvKaart = button("btAvaPvKaart", _("Ava põhivara kaart"));
    box->addLayout(buttons);
    // The step is 0 for the first row, 1 for the previous, 2 for the next and 3 for the last.
    auto go = [this](int which) {
        const int n = int(akt().rows().size());
        // Without rows the upper bound below would be -1, and std::clamp is undefined when its
        // upper bound is under the lower one.
        if (n == 0)
            return;
        // The result may fall outside the rows until it is clamped. With five rows and row 4
        // current, the next step gives 5 and is brought back to 4; the previous step from row 0
        // gives -1 and becomes 0.
        int to = which == 0 ? 0 : which == 3 ? n - 1 : m_currentRow + (which == 1 ? -1 : 1);
        selectRow(std::clamp(to, 0, n - 1));
    };
    zq::ui::connectGuarded(btFirst, &QPushButton::clicked, this, [go] { go(0); });
    zq::ui::connectGuarded(btPrior, &QPushButton::clicked, this, [go] { go(1); });
    zq::ui::connectGuarded(btNext, &QPushButton::clicked, this, [go] { go(2); });
    zq::ui::connectGuarded(btLast, &QPushButton::clicked, this, [go] { go(3); });
    zq::ui::connectGuarded(btLisaRida, &QPushButton::clicked, this,
                           [this] { dbnLisaKustutaRidaBeforeAction(true); });
    zq::ui::connectGuarded(btKustutaRida, &QPushButton::clicked, this,
                           [this] { dbnLisaKustutaRidaBeforeAction(false); });
    zq::ui::connectGuarded(btVarskendaRida, &QPushButton::clicked, this, [this] { showRows(); });
    zq::ui::connectGuarded(btAvaPvKaart, &QPushButton::clicked, this, &TfmPvAktBaas::btAvaPvKaartClick);
    pcRead->addTab(tsKomponendid, _("Komponendid"));

    // The row's card scrolls within its page, so that it does not take the
    // head's room; its fields stand in two columns.
    auto* kaardiKast = new QScrollArea(pcRead);
    kaardiKast->setObjectName(QStringLiteral("sbKomponendiAndmed"));
    kaardiKast->setWidgetResizable(true);
    kaardiKast->setFrameShape(QFrame::NoFrame);
    auto* tsKomponent = new QWidget(kaardiKast);
    tsKomponent->setObjectName(QStringLiteral("tsKomponendiAndmed"));
    auto* kaardiVeerud = new QHBoxLayout(tsKomponent);
    const auto [vasak, parem] = fieldColumns(*kaardiVeerud);
    m_rowGrid = vasak;
    // The table's 16 fields and the date added after the loop make 17, and adding one before
    // halving rounds up: (16 + 2) / 2 = 9. The left column gets nine fields, the right one the
    // other seven and the date.
    const int poolik = int(std::size(kReaVeerud) + 2) / 2;
    int n = 0;
    for (const Veerg& v : kReaVeerud) {
        if (n++ == poolik)
            m_rowGrid = parem;
        const QString column = QString::fromLatin1(v.column);
        // Read once before any widget is added, because adding to this row raises rowCount() and
        // the later widgets would land a row lower.
        const int row = m_rowGrid->rowCount();
        auto* label = new QLabel(_(v.caption), tsKomponent);
        auto* edit = new QLineEdit(tsKomponent);
        edit->setObjectName(QStringLiteral("edRida_") + column);
        label->setBuddy(edit);
        m_rowGrid->addWidget(label, row, 0);
        m_rowGrid->addWidget(edit, row, 1);
        auto* mark = new QLabel(tsKomponent);
        mark->setObjectName(QStringLiteral("lbM_") + column);
        m_rowGrid->addWidget(mark, row, 2);
        // Marks and current values exist only for the table's columns. AMORT_ALATES has neither,
        // which is why the readers of these maps test for null.
        m_marks.insert(column, mark);
        // A revaluation's current value stands beside the new one.
        auto* current = new QLabel(tsKomponent);
        current->setObjectName(QStringLiteral("lbA_") + column);
        current->hide();
        m_rowGrid->addWidget(current, row, 3);
        m_current.insert(column, current);
        m_rowEdits.insert(column, edit);
        m_rowLabels.insert(column, label);
        // textEdited comes only from the user's typing, not from setText(), so filling the card
        // does not write back into the row.
        connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
            zq::ui::runGuarded([&] { rowEdited(column, text); });
        });
        // Amounts are handled in two steps. Each keystroke stores the value through rowEdited();
        // leaving the field or pressing Enter then reports the entry as finished to
        // RowValueEntered(). The other amounts are shown anew after both, but the field itself
        // keeps the text as typed.
        if (kSummad.contains(column))
            connect(edit, &QLineEdit::editingFinished, this, [this, column] {
                zq::ui::runGuarded([&] {
                    if (m_showing || !editable() || !currentRida())
                        return;
                    akt().RowValueEntered(m_currentRow, column);
                    showRowValues(column);
                });
            });
        if (column == u"LEPING_ID" || column == u"PROJEKT_ID")
            addLookupButton(m_rowGrid, tsKomponent, QStringLiteral("Rida_") + column);
    }
    {
        // This field stands outside the table and goes to the right column, where m_rowGrid still
        // points after the loop. It is a date, so it takes no part in the handling of amounts.
        const int row = m_rowGrid->rowCount();
        auto* label = new QLabel(_("Amort alates kuup"), tsKomponent);
        auto* edit = new QLineEdit(tsKomponent);
        edit->setObjectName(QStringLiteral("edRida_AMORT_ALATES"));
        m_rowGrid->addWidget(label, row, 0);
        m_rowGrid->addWidget(edit, row, 1);
        m_rowEdits.insert(QStringLiteral("AMORT_ALATES"), edit);
        m_rowLabels.insert(QStringLiteral("AMORT_ALATES"), label);
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            zq::ui::runGuarded([&] { rowEdited(QStringLiteral("AMORT_ALATES"), text); });
        });
    }
    // The stretch is given to the row after the last one, which takes up the spare height and
    // keeps the fields together at the top. It has to follow the last added field, as rowCount()
    // is read here.
    for (QGridLayout* g : {vasak, parem})
        g->setRowStretch(g->rowCount(), 1);
    kaardiKast->setWidget(tsKomponent);
    pcRead->addTab(kaardiKast, _("Komponendi andmed"));
}

// --- showing ---------------------------------------------------------------------------

QStringList TfmPvAktBaas::gridColumns() const {
    // These three columns open the grid for each kind of act, and the kind adds its own. An
    // acquisition act has 13: these and the eleven of kSummad less AMORT_RESURSIS_TEG. showRows()
    // creates the cells in this order and showRowValues() finds them by it, so the list may depend
    // only on what stays the same while the window is open.
    QStringList columns = {QStringLiteral("PV_AKT_READ_ID"), QStringLiteral("PV_KOMP_ID"),
                           QStringLiteral("PVK_NIMI")};
    switch (m_avamine.liik) {
    case PvAktiLiik::Arvele:
        for (const QString& c : kSummad)
            if (c != u"AMORT_RESURSIS_TEG")
                columns << c;
        break;
    case PvAktiLiik::Umberhindlus:
        columns << TdmPvAktYmberH::revaluedColumns();
        break;
    case PvAktiLiik::Amort:
        columns << TdmPvAkt::writtenColumns(PvAktiLiik::Amort);
        break;
    default:
        break;
    }
    return columns;
}

// Gives the text of one column for the grid and the card alike, so that the two cannot differ. An
// id of zero or less means that nothing is set and is shown as empty.
QString TfmPvAktBaas::cellText(const TPvAktRida& row, const QString& column) const {
    if (column == u"PV_AKT_READ_ID")
        return row.id > 0 ? QString::number(row.id) : QString();
    if (column == u"PV_KOMP_ID")
        return row.pvKompId > 0 ? QString::number(row.pvKompId) : QString();
    if (column == u"PVK_NIMI")
        return row.pvkNimi;
    if (column == u"PVK_NIMI_2")
        return row.pvkNimi2;
    if (column == u"LEPING_ID")
        return row.lepingId > 0 ? QString::number(row.lepingId) : QString();
    if (column == u"PROJEKT_ID")
        return row.projektId > 0 ? QString::number(row.projektId) : QString();
    if (column == u"AMORT_ALATES")
        return dateText(row.amortAlates);
    // This test has to stand before the decimal fallback, because in a revaluation DisplayText()
    // words these columns from the whole row and not from one stored value.
    if (m_avamine.liik == PvAktiLiik::Umberhindlus && TdmPvAktYmberH::revaluedColumns().contains(column))
        return TdmPvAktYmberH::DisplayText(row, column);
    // A column that is missing from the map gives an invalid QVariant here.
    return decimalText(row.values.value(column));
}

// Builds the grid again from the act's rows, settles which row is current and then fills the card.
// It has to be called after rows are added or marked, since the grid holds only copies of their
// texts.
void TfmPvAktBaas::showRows() {
    m_showing = true;
    const QStringList columns = gridColumns();
    dgPohiVaraKomp->clear();
    dgPohiVaraKomp->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const QString& c : columns) {
        // The column's name is the title until the table offers a better one: SOETUSMAKSUMUS turns
        // into SoetusMaksumus, while a column the table does not have keeps its name.
        QString title = c == u"PV_AKT_READ_ID" ? QStringLiteral("AktiRidaID") : c;
        for (const Veerg& v : kReaVeerud)
            if (c == QLatin1String(v.column) && v.grid)
                title = QString::fromUtf8(v.grid);
        titles << _(title);
    }
    dgPohiVaraKomp->setHorizontalHeaderLabels(titles);
    const std::vector<TPvAktRida>& rows = akt().rows();
    dgPohiVaraKomp->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(rows[size_t(r)], columns[c]));
            // A row marked deleted stays, struck out.
            QFont f = item->font();
            f.setStrikeOut(rows[size_t(r)].deleted.isValid());
            item->setFont(f);
            dgPohiVaraKomp->setItem(r, c, item);
        }
    }
    // Brings the index back within the rows: index 4 with three rows becomes 2, and with no rows
    // it becomes -1, which leaves the card empty.
    if (m_currentRow >= int(rows.size()))
        m_currentRow = int(rows.size()) - 1;
    // An index of -1 left from an empty act moves to the first row as soon as there is one.
    if (m_currentRow < 0 && !rows.empty())
        m_currentRow = 0;
    if (m_currentRow >= 0)
        dgPohiVaraKomp->setCurrentCell(m_currentRow, 0);
    // m_showing is a plain flag, not a counter. showRowCard() sets and clears it itself, so it may
    // be called only when the grid is finished.
    m_showing = false;
    showRowCard();
}

// Gives the row that the card shows, or null without a data module or with an index outside the
// rows. The pointer leads into the act's vector, so it must not be kept across the adding of a
// row, which may move the rows in memory.
TPvAktRida* TfmPvAktBaas::currentRida() const {
    if (!FDataModule)
        return nullptr;
    std::vector<TPvAktRida>& rows = akt().rows();
    if (m_currentRow < 0 || m_currentRow >= int(rows.size()))
        return nullptr;
    return &rows[size_t(m_currentRow)];
}

// Fills the card from the current row, or empties it when there is none. Edits that have not
// reached the row are lost here, which rowEdited() uses to undo refused typing.
void TfmPvAktBaas::showRowCard() {
    m_showing = true;
    const TPvAktRida* row = currentRida();
    for (auto it = m_rowEdits.cbegin(); it != m_rowEdits.cend(); ++it)
        it.value()->setText(row ? cellText(*row, it.key()) : QString());
    const bool revaluation = m_avamine.liik == PvAktiLiik::Umberhindlus;
    for (const Veerg& v : kReaVeerud) {
        const QString column = QString::fromLatin1(v.column);
        if (QLabel* mark = m_marks.value(column))
            mark->setText(row && revaluation ? TdmPvAktYmberH::Mark(*row, column) : QString());
        if (QLabel* current = m_current.value(column)) {
            const bool shown = revaluation && TdmPvAktYmberH::revaluedColumns().contains(column);
            current->setVisible(shown);
            // A blank row that carries only the current values goes to DisplayText(), so that the
            // new values entered on the act do not get into the text beside them.
            TPvAktRida now;
            if (row)
                now.current = row->current;
            current->setText(shown && row ? _("kehtiv: ") + TdmPvAktYmberH::DisplayText(now, column)
                                          : QString());
        }
    }
    // The two calls below come after the fields are filled, so whatever they set for the row
    // applies to the one now on the card.
    m_showing = false;
    reaVahetus();
    applyReadOnly();
}

// Makes a row current in both the grid and the card. An index of -1, which the grid reports when
// it has no current cell, is accepted and empties the card.
void TfmPvAktBaas::selectRow(int index) {
    m_currentRow = index;
    m_showing = true;
    // The cell is moved only if the grid stands elsewhere, as it does after a step with the
    // buttons. After a click in the grid it is already there.
    if (index >= 0 && index < dgPohiVaraKomp->rowCount() && dgPohiVaraKomp->currentRow() != index)
        dgPohiVaraKomp->setCurrentCell(index, 0);
    m_showing = false;
    showRowCard();
}

// --- editing ---------------------------------------------------------------------------

void TfmPvAktBaas::rowEdited(const QString& column, const QString& text) {
    // Takes one keystroke from the card into the current row. Nothing is written to the database
    // here; the values wait in the act until it is saved.
    TPvAktRida* row = currentRida();
    if (m_showing || !editable() || !row)
        return;
    // A row marked deleted keeps its values until it is restored.
    if (const QString refusal = akt().RowEditRefusal(m_currentRow); !refusal.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, refusal, _("Viga"));
        // The refused text already stands in the field, so the card is filled again from the
        // unchanged row.
        showRowCard();
        return;
    }
    if (column == u"PVK_NIMI")
        row->pvkNimi = text;
    else if (column == u"PVK_NIMI_2")
        row->pvkNimi2 = text;
    else if (column == u"AMORT_ALATES")
        row->amortAlates = dateFromText(text.trimmed());
    else if (column == u"LEPING_ID")
        row->lepingId = text.trimmed().toInt();
    else if (column == u"PROJEKT_ID")
        row->projektId = text.trimmed().toInt();
    else if (kSummad.contains(column))
        akt().SetRowValue(m_currentRow, column, parseDecimal(text));
    // Passing the column keeps its field from being rewritten under the cursor. Otherwise "12,"
    // would be replaced by formatted text before the decimals could be typed.
    showRowValues(column);
}

// Refreshes one row after an edit without building the grid again. The grid's cells are all
// rewritten, but on the card only the amounts other than the typed column.
void TfmPvAktBaas::showRowValues(const QString& typed) {
    const TPvAktRida* row = currentRida();
    if (!row)
        return;
    m_showing = true;
    const QStringList columns = gridColumns();
    // The columns are asked for anew, and their positions match the cells that showRows() created.
    // A cell that does not exist is passed over.
    for (int c = 0; c < columns.size(); ++c)
        if (QTableWidgetItem* item = dgPohiVaraKomp->item(m_currentRow, c))
            item->setText(cellText(*row, columns[c]));
    // The values derived from the typed one follow it on the row's card.
    for (auto it = m_rowEdits.cbegin(); it != m_rowEdits.cend(); ++it)
        if (it.key() != typed && kSummad.contains(it.key()))
            it.value()->setText(cellText(*row, it.key()));
    // Only the typed column's mark is renewed here; showRowCard() renews them all.
    if (QLabel* mark = m_marks.value(typed); mark && m_avamine.liik == PvAktiLiik::Umberhindlus)
        mark->setText(TdmPvAktYmberH::Mark(*row, typed));
    m_showing = false;
}

// The call inside is qualified because this method hides the free function of the same name;
// unqualified it would not find the function that takes the act.
void TfmPvAktBaas::AddComponentRow(const TPvValikuKomponent& komponent, bool /*post*/) {
    // The rows are written with the act: a row is always "posted".
    zq::assets::AddComponentRow(akt(), komponent);
    // The index relies on the new row standing last in the act.
    m_currentRow = int(akt().rows().size()) - 1;
    showRows();
}

// Finds a row by its stored id and opens its card; an id that no row has changes nothing.
void TfmPvAktBaas::GotoRow(int rowId) {
    // An act being edited keeps its current row. Ids of zero or less are turned away because a row
    // without a stored id could match them.
    if (editable() || rowId <= 0)
        return;
    const std::vector<TPvAktRida>& rows = akt().rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].id == rowId) {
            selectRow(i);
            pcRead->setCurrentIndex(1);
            return;
        }
}

void TfmPvAktBaas::dgPohiVaraKompDblClick() {
    pcRead->setCurrentIndex(1);
}

// Serves the + and - buttons and the grid's keys. Deleting marks the current row or restores it.
// Inserting depends on the kind of act: an acquisition gets a blank row, the others a component
// chosen from the asset's list.
void TfmPvAktBaas::dbnLisaKustutaRidaBeforeAction(bool insert) {
    if (!editable())
        return;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (!insert) {
        if (!currentRida())
            return;
        // The act decides what deleting means for this row: Keeld refuses it, Taasta brings back a
        // marked row, and the remaining answers delete. The question put to the user is worded by
        // the same answer.
        const TPvReaKustutus kustutus = akt().RowDeletion(m_currentRow);
        if (kustutus == TPvReaKustutus::Keeld) {
            dialogs.ShowMessage(zq::util::MessageKind::Warning, TdmPvAkt::RowDeletionRefusal(), _("Viga"));
            return;
        }
        if (!dialogs.askYesNo(TdmPvAkt::RowDeletionQuestion(kustutus), _("Kinnita")))
            return;
        // The flag is false only for Taasta, so the same command on a row already marked can clear
        // its mark.
        akt().SetRowDeleted(m_currentRow, kustutus != TPvReaKustutus::Taasta);
        showRows();
        return;
    }
    if (m_avamine.liik == PvAktiLiik::Arvele) {
        // The reference leads into the act's rows and is used only until the next change to them.
        // Depreciation of the new row starts from the act's date unless the user enters another.
        TPvAktRida& row = akt().NewRow();
        row.amortAlates = akt().head().dokKuup;
        m_currentRow = int(akt().rows().size()) - 1;
        showRows();
        pcRead->setCurrentIndex(1);
        return;
    }
    const std::vector<TPvValikuKomponent> komponendid =
        quValiLisaPvKomp(m_alus.pohiVarad, akt().head().pvId, akt().head().dokKuup);
    const std::optional<int> pick = valiKomponent(komponendid);
    // A missing pick and an index outside the list both end here, before the list is indexed.
    if (!pick || *pick < 0 || *pick >= int(komponendid.size()))
        return;
    const TPvValikuKomponent& k = komponendid[size_t(*pick)];
    // A component may stand on an act only once, so one that is already there is refused and the
    // rows stay as they were.
    if (KomponentAktil(akt(), k.pvKompId)) {
        dialogs.ShowMessage(zq::util::MessageKind::Warning, _("Komponent on juba aktil!"), windowTitle());
        return;
    }
    AddComponentRow(k, false);
    pcRead->setCurrentIndex(1);
}

bool TfmPvAktBaas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dgPohiVaraKomp && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must match exactly: Shift+Insert or a plain Delete goes on to the base
        // class.
        const bool add = key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier;
        const bool remove = key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier;
        if (add || remove) {
            zq::ui::runGuarded([&] { dbnLisaKustutaRidaBeforeAction(add); });
            // The key counts as handled even when the act cannot be edited and nothing was done,
            // so the grid does not react to it as well.
            return true;
        }
    }
    return TfmMDIBaasL::eventFilter(watched, event);
}

// Asks for the component's subaccount until one is picked or the user agrees to go on without it.
// The result is 0 when there is none, and also when the lookup service is not available.
int TfmPvAktBaas::valiAllkonto(const TPvAktRida& row) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(m_alus.services.dmOtsija);
    if (!otsija)
        return 0;
    zq::util::DialogQuestion question;
    question.text = _("Põhivarakomponent '") + akt().head().pvNimi.trimmed() +
                    _("' on allkontoga sidumata.\r\nKas ikka soovite selliste andmetega jätkata?");
    question.caption = _("Hoiatus");
    question.icon = zq::util::MessageKind::Warning;
    // No is the default, so a hasty Enter leads back to the picker and not to a component without
    // a subaccount.
    question.defaultAnswer = zq::util::DialogAnswer::No;
    for (;;) {
        const QString nr =
            otsija->PickPvAllkonto(QString(), &m_alus.pohiVarad.trPohiVarad(), row.pvkNimi.trimmed())
                .trimmed();
        // The number is returned as an integer, so a picked text that is not numeric would also
        // come back as 0.
        if (!nr.isEmpty())
            return nr.toInt();
        // Any answer but Yes starts the loop again and opens the picker once more.
        if (zq::util::getUserDialogs().Ask(question) == zq::util::DialogAnswer::Yes)
            return 0;
    }
}

} // namespace zq::assets
