// The order's pages: its rows, the computed tables beside them and the
// picks of their cells.
#include "payroll/orders_ui/fmpalgaorder.h"

#include "core/db/memdataset.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorder_ldok.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

namespace {

// The rows grid's columns by the order row's field names.
enum ReaVeerg {
    // These values are the grid's column numbers, so their order must match kReaValjad, the header
    // texts in buildPages and the tekstid array in naitaRida; a column added here has to be added
    // at the same position in all three. cVeerge stays last because it is the column count and
    // sizes both arrays.
    cTasuLiik,
    cTasuNimi,
    cAlus,
    cSumma,
    cAkNr,
    cAkVal,
    cAkSumma,
    cObjKl,
    cObjKl2,
    cObjKl3,
    cProjekt,
    cLeping,
    cMaksuvaba,
    cVeerge
};

// The rows grid's field names, in the order of its columns.
const char* const kReaValjad[cVeerge] = {
    "TOOTASU_LIIGID_KOOD", "TOOTASU_LIIGID_NIMI", "TOOTASU_LIIK_ALUS", "SUM_VAL",      "PALGA_AK_NR",
    "PALGA_AK_VAL_KOOD",   "SUM_PALGA_AK_VAL",    "OBJKL_KOOD",        "OBJKL_KOOD_2", "OBJKL_KOOD_3",
    "PROJEKT_ID",          "LEPING_ID",           "MAKSUVABA_TULU_R"};

// The columns picked through the lookup broker, by the kinds of the
// broker's field table: the record's key goes to the column's key field.
struct TVeeruValik {
    const char* veerg;
    // Passed on as the request's kind in valiVeerule. It must be above 0, since 0 is valikuLiik's
    // answer for a column without a look-up.
    int kind;
};
// A code and its name column carry the same kind because both lead to the same record. Listing a
// field here is what marks its cells as picked and lets the double click and F2 open a list for
// it.
constexpr TVeeruValik kValikud[] = {
    {"TOOTASU_LIIGID_KOOD", 25},
    {"TOOTASU_LIIGID_NIMI", 25},
    {"TOOTASU_LIIK_ALUS", 25},
    {"OBJKL_KOOD", 82},
    {"OBJKL_KOOD_2", 82},
    {"OBJKL_KOOD_3", 82},
    {"PROJEKT_ID", 7},
    {"LEPING_ID", 6},
    {"KP_SAAJA_I_K_ID", 48},
    {"KP_SAAJA_KOGUNIMI", 48},
    {"KP_SAAJA_PART_ID", 14},
    {"KP_SAAJA_PART_NIMI", 14},
    {"ML_KOOD", 51},
};

// Gives 7 for PROJEKT_ID and 0 for a field outside the table, such as SUM_VAL. Callers test for a
// result above 0 to tell whether the column can be picked.
int valikuLiik(const QString& veerg) {
    for (const TVeeruValik& v : kValikud)
        if (veerg == QLatin1String(v.veerg))
            return v.kind;
    return 0;
}

// A grid column's field name, kept on its header.
QString valjaNimi(const QTableWidget* grid, int column) {
    // There is no header item for a column out of range, such as -1. The empty name then has no
    // kind in valikuLiik, so the handlers leave without doing anything.
    const QTableWidgetItem* h = grid->horizontalHeaderItem(column);
    return h ? h->data(Qt::UserRole).toString() : QString();
}

// The header's visible text is translated, so the field name is kept apart from it under
// Qt::UserRole, where valjaNimi reads it back. Naming stops at the shorter of the list and the
// grid's columns.
void nimetaVeerud(QTableWidget* grid, const QStringList& valjad) {
    for (int c = 0; c < int(valjad.size()) && c < grid->columnCount(); ++c)
        if (QTableWidgetItem* h = grid->horizontalHeaderItem(c))
            h->setData(Qt::UserRole, valjad[c]);
}

// The computed tables of the order's pages: the table, its grid's columns.
const QStringList kKinnipVeerud{QStringLiteral("KINNIPIDAMISED_ID"), QStringLiteral("SELGITUS"),
                                QStringLiteral("SUM_VAL"),           QStringLiteral("KP_SAAJA_I_K_ID"),
                                QStringLiteral("KP_SAAJA_KOGUNIMI"), QStringLiteral("KP_SAAJA_PART_ID"),
                                QStringLiteral("KP_SAAJA_PART_NIMI")};
// A tax row is in the order's currency, shown beside it.
const QStringList kMaksuVeerud{QStringLiteral("ML_KOOD"), QStringLiteral("ALUS_SUM_VAL"),
                               QStringLiteral("SOODUST_SUM_VAL"), QStringLiteral("SUM_VAL"),
                               QStringLiteral("VAL_KOOD")};
// The grids of these two tables and of the row taxes get no field names on their headers: nothing
// is picked or typed there, and the lists just tell naitaTabel which values to read for each
// column.
const QStringList kTasuTsdVeerud{QStringLiteral("TOOTASU_LIIGID_TSD_KOOD"), QStringLiteral("SUM_VAL")};
const QStringList kMaksuTsdVeerud{QStringLiteral("TOOTASU_LIIGID_TSD_KOOD"), QStringLiteral("ML_KOOD"),
                                  QStringLiteral("ALUS_SUM_VAL"), QStringLiteral("SUM_VAL")};
const QStringList kReaMaksuVeerud{QStringLiteral("PALGAORDERI_READ_ID"), QStringLiteral("ML_KOOD"),
                                  QStringLiteral("MAKSU_SUMMA_R")};

} // namespace

// A null gives an empty cell rather than a zero. The exact type test matters: canConvert alone
// would also accept a value of another type that can be turned into a Decimal, and a code could
// then be formatted as an amount.
QString TfmPalgaOrder::tekst(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.canConvert<zq::Decimal>() && v.userType() == qMetaTypeId<zq::Decimal>())
        return summa(v.value<zq::Decimal>());
    return v.toString().trimmed();
}

// --- layout ----------------------------------------------------------------------

void TfmPalgaOrder::buildPages() {
    // PageControl1Change picks its tables by the page's index, so the tabs must be added in this
    // order: 0 the rows, 1 the deductions, 2 the taxes, 3 the TSD breakdowns. A page put in
    // between shifts the case numbers there.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* read = new QSplitter(Qt::Vertical, PageControl1);
    read->setObjectName(QStringLiteral("splRead"));
    ReadDBGrid = ruudustik(read, "ReadDBGrid",
                           {_("Tasuliik"), _("Tasuliigi nimi"), _("Alustasuliik"), _("Summa"), _("Kaardi nr"),
                            _("Kaardi val"), _("Kaardi summa"), _("Obkl"), _("Obkl2"), _("Obkl3"),
                            _("Projekt"), _("Leping"), _("MaksuVaba")});
    {
        QStringList valjad;
        for (const char* v : kReaValjad)
            valjad << QLatin1String(v);
        nimetaVeerud(ReadDBGrid, valjad);
    }
    panReaMaksud = new QWidget(read);
    panReaMaksud->setObjectName(QStringLiteral("panReaMaksud"));
    auto* rl = new QVBoxLayout(panReaMaksud);
    rl->setContentsMargins(0, 0, 0, 0);
    ReaMaksudDBGrid = ruudustik(panReaMaksud, "ReaMaksudDBGrid", {_("Rida"), _("Maksuliik"), _("Summa")});
    ReaMaksudDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rl->addWidget(ReaMaksudDBGrid);
    // Hidden until uuendaVeerud shows it according to the check item; while it is hidden, page 0
    // does not read the row taxes either.
    panReaMaksud->hide();
    read->addWidget(ReadDBGrid);
    read->addWidget(panReaMaksud);
    PageControl1->addTab(read, _("Palgaorderi &read"));
    KinnipidamDBGrid = ruudustik(PageControl1, "KinnipidamDBGrid",
                                 {_("Kinnipidamine"), _("Selgitus"), _("Summa"), _("Saaja isik"),
                                  _("Saaja isiku nimi"), _("Saaja partner"), _("Saaja partneri nimi")});
    nimetaVeerud(KinnipidamDBGrid, kKinnipVeerud);
    PageControl1->addTab(KinnipidamDBGrid, _("Kinni&pidamised"));
    MaksudDBGrid = ruudustik(PageControl1, "MaksudDBGrid",
                             {_("Maksuliik"), _("Alus"), _("Soodustus"), _("Summa"), _("Valuuta")});
    nimetaVeerud(MaksudDBGrid, kMaksuVeerud);
    zq::ui::connectGuarded(MaksudDBGrid, &QTableWidget::cellDoubleClicked, this,
                           [this](int row, int column) { MaksudDBGridEditButtonClick(row, column); });
    PageControl1->addTab(MaksudDBGrid, _("Maks&ud"));
    auto* tsd = new QWidget(PageControl1);
    auto* tl = new QVBoxLayout(tsd);
    tl->addWidget(new QLabel(_("Tasud TSD:"), tsd));
    TasudTsdDBGrid = ruudustik(tsd, "TasudTsdDBGrid", {_("TSD kood"), _("Summa")});
    tl->addWidget(TasudTsdDBGrid);
    tl->addWidget(new QLabel(_("Maksud TSD:"), tsd));
    MaksudTsdDBGrid =
        ruudustik(tsd, "MaksudTsdDBGrid", {_("TSD kood"), _("Maksuliik"), _("Alus"), _("Summa")});
    tl->addWidget(MaksudTsdDBGrid);
    PageControl1->addTab(tsd, _("Tasusummad ja maksud TSD tasuliigiti"));
    for (QTableWidget* g : {KinnipidamDBGrid, MaksudDBGrid, TasudTsdDBGrid, MaksudTsdDBGrid})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // cellChanged also fires when the program sets a cell. naitaTabel therefore blocks the grid's
    // signals while it fills it, otherwise showing the page would write its values back to the
    // order.
    zq::ui::connectGuarded(KinnipidamDBGrid, &QTableWidget::cellChanged, this,
                           [this](int row, int column) { kinnipidamiseMuutus(row, column); });
    zq::ui::connectGuarded(KinnipidamDBGrid, &QTableWidget::cellDoubleClicked, this,
                           [this](int row, int column) { KinnipidamDBGridEditButtonClick(row, column); });
    paigutaLehed();
    zq::ui::connectGuarded(ReadDBGrid, &QTableWidget::cellDoubleClicked, this,
                           [this](int row, int column) { ReadDBGridDblClick(row, column); });
    zq::ui::onKeyPress(ReadDBGrid, [this](QKeyEvent* key) {
        if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::ControlModifier)
            return false;
        zq::ui::runGuarded([this] { kustutaRida(); });
        return true;
    });
    // F2 opens a cell for input; a cell that is picked, not typed, opens its
    // list as a double click does.
    const std::pair<QTableWidget*, void (TfmPalgaOrder::*)(int, int)> valikuga[] = {
        {ReadDBGrid, &TfmPalgaOrder::ReadDBGridEditButtonClick},
        {KinnipidamDBGrid, &TfmPalgaOrder::KinnipidamDBGridEditButtonClick},
        {MaksudDBGrid, &TfmPalgaOrder::MaksudDBGridEditButtonClick}};
    for (const auto& pair : valikuga)
        zq::ui::onKeyPress(pair.first, [this, grid = pair.first, handler = pair.second](QKeyEvent* key) {
            // An editable cell is left to the grid's own F2 even when its column has a list: the
            // pay type code of a row opens for typing, while the pay type's name, which cannot be
            // typed, opens the list.
            const QTableWidgetItem* item = grid->currentItem();
            if (key->key() != Qt::Key_F2 || key->modifiers() != Qt::NoModifier || !item ||
                (item->flags() & Qt::ItemIsEditable) || valikuLiik(valjaNimi(grid, item->column())) <= 0)
                return false;
            // Copied out of the item before the handler runs, because a pick can refill the grid,
            // and setItem deletes the items it replaces.
            const int row = item->row(), column = item->column();
            zq::ui::runGuarded([this, handler, row, column] { (this->*handler)(row, column); });
            return true;
        });
}

// --- showing the order -----------------------------------------------------------

void TfmPalgaOrder::naitaRead() {
    // Filling the cells must not look like typing: without the block each changed text could reach
    // reaMuutus as the user's input. In edit an order of 3 rows gets 4 grid rows, and row 3, whose
    // index equals the number of order rows, is the blank one.
    const QSignalBlocker block(ReadDBGrid);
    const int n = int(Order().Read().size());
    // In edit a blank row at the end takes the pay type of a new row.
    ReadDBGrid->setRowCount(muudetav() ? n + 1 : n);
    for (int i = 0; i < n; ++i)
        naitaRida(i);
    if (muudetav())
        for (int c = 0; c < cVeerge; ++c)
            ReadDBGrid->setItem(
                n, c, lahter(QString(), c == cTasuLiik, false, valikuLiik(QLatin1String(kReaValjad[c])) > 0));
}

// Shows the order's own values in one grid row, so it serves both after a successful change, to
// show what the order derived and the amount as formatted, and after a failed one, to put the
// previous values back over what was typed.
void TfmPalgaOrder::naitaRida(int i) {
    const QSignalBlocker block(ReadDBGrid);
    const TPalgaOrderRida& r = Order().Read()[size_t(i)];
    // An id or number of 0 or below means none and is shown as an empty cell.
    auto id = [](int v) { return v > 0 ? QString::number(v) : QString(); };
    const QString tekstid[cVeerge] = {r.tasuLiik,
                                      r.tasuLiigiNimi,
                                      r.alusTasuLiik,
                                      summa(r.summa),
                                      id(r.palgaAkNr),
                                      r.akValKood,
                                      summa(r.summaAk),
                                      r.objKl,
                                      r.objKl2,
                                      r.objKl3,
                                      id(r.projektId),
                                      id(r.lepingId),
                                      summa(r.maksuvabaTuluR)};
    for (int c = 0; c < cVeerge; ++c) {
        const bool muudetavVeerg = c == cTasuLiik || c == cAlus || c == cSumma;
        const bool number = c == cSumma || c == cAkSumma || c == cMaksuvaba;
        const bool valik = valikuLiik(QLatin1String(kReaValjad[c])) > 0;
        if (QTableWidgetItem* item = ReadDBGrid->item(i, c))
            item->setText(tekstid[c]);
        else
            ReadDBGrid->setItem(i, c, lahter(tekstid[c], muudetavVeerg, number, valik));
    }
}

// The order's row and the grid's row share an index, so a row equal to the number of order rows is
// the blank one and anything beyond it is ignored. The blank row leads to LisaRida, an existing
// row to MuudaRida.
void TfmPalgaOrder::reaMuutus(int row, int column) {
    const size_t n = Order().Read().size();
    if (row < 0 || size_t(row) > n)
        return;
    const QString t = ReadDBGrid->item(row, column)->text().trimmed();
    if (size_t(row) == n) {
        // The blank row: a pay type typed makes a new row of no amount yet,
        // with the base pay type typed beside it when the pay type asks
        // for one.
        if ((column != cTasuLiik && column != cAlus) || t.isEmpty())
            return;
        QTableWidgetItem* alusLahter = ReadDBGrid->item(row, cAlus);
        zq::payroll::TPalgaOrderRida rida;
        try {
            // The row's rules read the head as typed (the payment date).
            loePais();
            // The pay type is read from its own cell and not from t, because the change may have
            // come from the base pay type beside it. It is set before the base, as the base is
            // judged against the row's pay type. For example, a pay type that needs a base fails
            // at first; once the base is typed, this runs again with both cells filled.
            Order().SetReaVeerg(rida, QStringLiteral("TOOTASU_LIIGID_KOOD"),
                                ReadDBGrid->item(row, cTasuLiik)->text(), true);
            if (column == cAlus)
                Order().SetReaVeerg(rida, QStringLiteral("TOOTASU_LIIK_ALUS"), t, true);
            rida.summa = zq::Decimal();
            Order().LisaRida(rida);
        } catch (...) {
            // What was typed stays in the blank row for the user to mend; a
            // pay type that needs its base has it asked for in the cell
            // beside it.
            if (alusLahter && Order().AlustasuLiikNoutud(rida)) {
                // Changing an item's flags or background also fires cellChanged, which would bring
                // the handler back in here for a cell nobody has typed in.
                const QSignalBlocker block(ReadDBGrid);
                alusLahter->setFlags(alusLahter->flags() | Qt::ItemIsEditable);
                alusLahter->setData(Qt::BackgroundRole, QVariant());
                ReadDBGrid->setCurrentCell(row, cAlus);
            }
            throw;
        }
        // The grid is shown anew as a whole, because the blank row has become an order row and
        // another blank one is needed after it.
        naitaRead();
        ReadDBGrid->setCurrentCell(row, cSumma);
        return;
    }
    try {
        // The change is made on a copy and reaches the order through MuudaRida alone, so an amount
        // that cannot be read or a refused pay type leaves the order's row as it was, and
        // naitaRida in the handler below can restore the cell from it.
        TPalgaOrderRida rida = Order().Read()[size_t(row)];
        if (column == cSumma) {
            // Decimal reads a point, while the user types the separator of the format settings:
            // with a comma as separator, 12,50 becomes 12.50. The text is copied first because
            // replace changes the string it is called on.
            rida.summa = zq::Decimal::fromString(
                QString(t).replace(zq::util::getFormatSettings().decimalSeparator, u'.'));
        } else {
            Order().SetReaVeerg(rida,
                                column == cTasuLiik ? QStringLiteral("TOOTASU_LIIGID_KOOD")
                                                    : QStringLiteral("TOOTASU_LIIK_ALUS"),
                                t, false);
        }
        Order().MuudaRida(size_t(row), rida);
    } catch (...) {
        naitaRida(row);
        throw;
    }
    naitaRida(row);
}

// The blank row has no order row behind it, so its index, equal to the number of rows, is refused
// before the question is asked. After a deletion all rows are shown again, since those below have
// moved up by one.
void TfmPalgaOrder::kustutaRida() {
    const int row = ReadDBGrid->currentRow();
    if (!muudetav() || row < 0 || size_t(row) >= Order().Read().size())
        return;
    if (!kusiReaKustutamine())
        return;
    Order().KustutaRida(size_t(row));
    naitaRead();
}

// Fills a grid from one of the order's tables, one column for each name in veerud. When votmeVeerg
// is given, the row's key is kept under Qt::UserRole on the item of column 0; the deduction and
// tax handlers take from there the id they pass to MuudaTabeliRida, so the key must stay on that
// column.
void TfmPalgaOrder::naitaTabel(QTableWidget* grid, const QString& tabel, const QStringList& veerud,
                               const QString& votmeVeerg) {
    const QSignalBlocker block(grid);
    // An order without an id yet has no stored tables to read; its grid is emptied instead of
    // keeping the rows of what was shown before.
    const std::vector<QVariantMap> read =
        Order().Head().palgaorderiHeadId > 0 ? Order().TabeliRead(tabel) : std::vector<QVariantMap>{};
    grid->setRowCount(int(read.size()));
    // Only the deductions' description and amount are typed, in edit; the
    // look-up columns are picked there.
    const bool kinnip = grid == KinnipidamDBGrid && muudetav();
    const bool valikud = muudetav() && (grid == KinnipidamDBGrid || grid == MaksudDBGrid);
    for (int i = 0; i < int(read.size()); ++i)
        for (int c = 0; c < int(veerud.size()); ++c) {
            QVariant v = read[size_t(i)].value(veerud[c]);
            if (grid == MaksudDBGrid && veerud[c] == QLatin1String("VAL_KOOD"))
                v = Order().Head().valKood.trimmed();
            const bool valik = valikud && valikuLiik(veerud[c]) > 0;
            // Columns 1 and 2 are SELGITUS and SUM_VAL in kKinnipVeerud, the two that
            // kinnipidamiseMuutus accepts. Moving columns in that list means changing the numbers
            // here and there together.
            auto* item = lahter(tekst(v), kinnip && (c == 1 || c == 2), c == 2 && kinnip, valik);
            if (c == 0 && !votmeVeerg.isEmpty())
                item->setData(Qt::UserRole, read[size_t(i)].value(votmeVeerg));
            grid->setItem(i, c, item);
        }
    // The double click is left out of the triggers on purpose of use: it belongs to the pick
    // handler, and typing starts with the edit key or any other key.
    grid->setEditTriggers(kinnip ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
}

// Writes a typed description or amount straight to the deduction row named by the key on column 0.
// Whether it succeeds or fails, the page is read again, so the grid shows what the order holds and
// not the text as typed.
void TfmPalgaOrder::kinnipidamiseMuutus(int row, int column) {
    QTableWidgetItem* key = KinnipidamDBGrid->item(row, 0);
    if (!muudetav() || !key || (column != 1 && column != 2))
        return;
    const QString t = KinnipidamDBGrid->item(row, column)->text().trimmed();
    const QString veerg = column == 1 ? QStringLiteral("SELGITUS") : QStringLiteral("SUM_VAL");
    QVariant v = t;
    if (column == 2)
        v = zq::Decimal::fromString(QString(t).replace(zq::util::getFormatSettings().decimalSeparator, u'.'))
                .toVariant();
    try {
        Order().MuudaTabeliRida(QStringLiteral("PALGAORDERI_KINNIPIDAMISED"), key->data(Qt::UserRole).toInt(),
                                veerg, v);
    } catch (...) {
        PageControl1Change();
        throw;
    }
    PageControl1Change();
}

// Column 0 offers the person's own deductions in a list; the other columns go through the broker.
// The description and the amount have no kind, so valiVeerule gives nothing for them and a double
// click there changes nothing.
void TfmPalgaOrder::KinnipidamDBGridEditButtonClick(int row, int column) {
    QTableWidgetItem* key = KinnipidamDBGrid->item(row, 0);
    if (!muudetav() || !key || column < 0 || column >= KinnipidamDBGrid->columnCount())
        return;
    const QString tabel = QStringLiteral("PALGAORDERI_KINNIPIDAMISED");
    const int rida = key->data(Qt::UserRole).toInt();
    if (column != 0) {
        const QString veerg = valjaNimi(KinnipidamDBGrid, column);
        const std::optional<QString> valitud =
            valiVeerule(veerg, KinnipidamDBGrid->item(row, column)->text());
        if (!valitud)
            return;
        // One recipient: a person chosen drops the partner and the other way.
        const bool isik =
            veerg.startsWith(QLatin1String("KP_SAAJA_I_K_ID")) || veerg == QLatin1String("KP_SAAJA_KOGUNIMI");
        try {
            // The side not picked is passed as 0, which saaja stores as empty. Key 15 picked in
            // the partner's name column gives saaja(rida, 0, 15), so a person named there before
            // is removed.
            saaja(rida, isik ? valitud->toInt() : 0, isik ? 0 : valitud->toInt());
        } catch (...) {
            PageControl1Change();
            throw;
        }
        PageControl1Change();
        return;
    }
    zq::db::MemDataSet valik;
    valik.addField(QStringLiteral("KINNIPIDAMISED_ID"), zq::db::FieldType::Integer);
    valik.addField(QStringLiteral("KP_KIRJELDUS"), zq::db::FieldType::VarChar, 100);
    valik.open();
    const std::vector<TIsikuKinnipidamine> kinnipidamised = dok().IsikuKinnipidamised();
    for (const TIsikuKinnipidamine& k : kinnipidamised) {
        valik.append();
        valik.setValue(QStringLiteral("KINNIPIDAMISED_ID"), k.kinnipidamisedId);
        valik.setValue(QStringLiteral("KP_KIRJELDUS"), k.kirjeldus);
        valik.post();
    }
    valik.first();
    const QString praegune = key->text().trimmed();
    zq::ui::TfmLihtValikuList list(Services(), this, &valik, _("Kinnipidamise valik"),
                                   QStringLiteral("KINNIPIDAMISED_ID"), QStringLiteral("KP_KIRJELDUS"),
                                   praegune, true, {});
    if (list.exec() != QDialog::Accepted)
        return;
    const int id = list.ResultKey.trimmed().toInt();
    // A key that is not a number becomes 0 and is refused like an empty one. Choosing the same
    // deduction again stops here too, so a description or recipient changed by hand on the row is
    // not overwritten.
    if (id <= 0 || QString::number(id) == praegune)
        return;
    TIsikuKinnipidamine valitud;
    for (const TIsikuKinnipidamine& k : kinnipidamised)
        if (k.kinnipidamisedId == id)
            valitud = k;
    try {
        Order().MuudaTabeliRida(tabel, rida, QStringLiteral("KINNIPIDAMISED_ID"), id);
        Order().MuudaTabeliRida(tabel, rida, QStringLiteral("SELGITUS"), valitud.kirjeldus);
        // The recipient comes with the deduction, none when it names none.
        saaja(rida, valitud.saajaIKId, valitud.saajaPartId);
    } catch (...) {
        PageControl1Change();
        throw;
    }
    PageControl1Change();
}

// An id of 0 or below is written as a null value, not as the number 0. Going from partner 8 to
// person 5 writes three times: the person empty, the partner empty, then the person as 5.
void TfmPalgaOrder::saaja(int rida, int iKId, int partId) {
    const QString tabel = QStringLiteral("PALGAORDERI_KINNIPIDAMISED");
    const auto vaartus = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    // Cleared first: the row never names both.
    Order().MuudaTabeliRida(tabel, rida, QStringLiteral("KP_SAAJA_I_K_ID"), vaartus(0));
    Order().MuudaTabeliRida(tabel, rida, QStringLiteral("KP_SAAJA_PART_ID"), vaartus(partId));
    if (iKId > 0)
        Order().MuudaTabeliRida(tabel, rida, QStringLiteral("KP_SAAJA_I_K_ID"), vaartus(iKId));
}

void TfmPalgaOrder::MaksudDBGridEditButtonClick(int row, int column) {
    // The item of column 0 serves twice: its text is the tax kind shown, which starts the search,
    // and its Qt::UserRole value is the tax row's id, which names the row to change.
    QTableWidgetItem* key = MaksudDBGrid->item(row, 0);
    const QString veerg = valjaNimi(MaksudDBGrid, column);
    // A tax row's currency is the order's: nothing to pick there.
    if (!muudetav() || !key || veerg != QLatin1String("ML_KOOD"))
        return;
    const std::optional<QString> kood = valiVeerule(veerg, key->text());
    if (!kood || *kood == key->text().trimmed())
        return;
    try {
        Order().MuudaTabeliRida(QStringLiteral("PALGAORDERI_MAKSUD"), key->data(Qt::UserRole).toInt(), veerg,
                                *kood);
    } catch (...) {
        PageControl1Change();
        throw;
    }
    PageControl1Change();
}

// Brings the flag, the row taxes panel and the tax-free column in line with the check item. It
// must run before PageControl1Change, which reads the flag to decide whether page 0 needs the row
// taxes.
void TfmPalgaOrder::uuendaVeerud() {
    // The check item's state may come from the saved controls.
    m_naitaRidadeMaksud = mnuNaitaRidadeMaksudDet->isChecked();
    panReaMaksud->setVisible(m_naitaRidadeMaksud);
    ReadDBGrid->setColumnHidden(cMaksuvaba, !m_naitaRidadeMaksud);
    uuendaPealkiri();
}

// --- handlers ------------------------------------------------------------------------

void TfmPalgaOrder::ReadDBGridDblClick(int row, int column) {
    // In edit a double click picks a value where the column has a list. Outside edit it opens the
    // calculation card, and just from the card number column.
    if (muudetav() && valikuLiik(valjaNimi(ReadDBGrid, column)) > 0) {
        ReadDBGridEditButtonClick(row, column);
        return;
    }
    if (column != cAkNr || muudetav())
        return;
    // The card's handler takes no row, so the clicked row is made the current one before the call.
    ReadDBGrid->setCurrentCell(row, column);
    mnuAvaPalgaAKClick();
}

// Gives the chosen key trimmed. No broker, a column without a kind and an empty key from the
// broker all end as nullopt, so callers need just one test before they change anything.
std::optional<QString> TfmPalgaOrder::valiVeerule(const QString& veerg, const QString& otsitav,
                                                  QString* nimi) {
    zq::ui::KindLookup* otsija = Services().dmOtsija;
    const int kind = valikuLiik(veerg);
    if (!otsija || kind <= 0)
        return std::nullopt;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = otsitav.trimmed();
    request.forceList = true;
    // A name column searches by the name; the others by their key.
    request.keyIsCode = !veerg.endsWith(QLatin1String("NIMI"));
    const QString key = otsija->LookupByKind(request).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    if (nimi)
        *nimi = request.name.trimmed();
    return key;
}

void TfmPalgaOrder::ReadDBGridEditButtonClick(int row, int column) {
    // A row equal to the number of order rows is let through here, as the blank row may have its
    // pay type picked; the index is checked against it again before Read() is used.
    if (!muudetav() || row < 0 || size_t(row) > Order().Read().size() || column < 0 || column >= cVeerge)
        return;
    const bool uus = size_t(row) == Order().Read().size();
    if (column == cAlus && (uus || Order().Read()[size_t(row)].tasuLiik.isEmpty())) {
        zq::util::getUserDialogs().Error(_("Tasuliik määramata!"));
        return;
    }
    const QString veerg = valjaNimi(ReadDBGrid, column);
    if (valikuLiik(veerg) <= 0)
        return;
    // A dimension, project or contract belongs to a row that has its pay type.
    const bool tasuVeerg = column == cTasuLiik || column == cTasuNimi || column == cAlus;
    if (uus && !tasuVeerg)
        return;
    const std::optional<QString> key = valiVeerule(veerg, ReadDBGrid->item(row, column)->text());
    if (!key)
        return;
    if (tasuVeerg) {
        // The pay types go through the row's typing rules (cellChanged).
        ReadDBGrid->item(row, column == cAlus ? cAlus : cTasuLiik)->setText(*key);
        return;
    }
    // The blank row has already been turned away for these columns, so the index is within the
    // order's rows. As with typing, a copy is changed and handed to MuudaRida, and the grid row is
    // shown again from the order on either outcome.
    TPalgaOrderRida rida = Order().Read()[size_t(row)];
    switch (column) {
    case cObjKl:
        rida.objKl = *key;
        break;
    case cObjKl2:
        rida.objKl2 = *key;
        break;
    case cObjKl3:
        rida.objKl3 = *key;
        break;
    case cProjekt:
        rida.projektId = key->toInt();
        break;
    case cLeping:
        rida.lepingId = key->toInt();
        break;
    default:
        return;
    }
    try {
        Order().MuudaRida(size_t(row), rida);
    } catch (...) {
        naitaRida(row);
        throw;
    }
    naitaRida(row);
}

// Reads the tables of the current page alone; the others are read when their page is opened. The
// handlers above also call it after a change, to show the page anew. The pay rows themselves are
// not filled here but by naitaRead.
void TfmPalgaOrder::PageControl1Change() {
    switch (PageControl1->currentIndex()) {
    case 0:
        if (m_naitaRidadeMaksud)
            naitaTabel(ReaMaksudDBGrid, QStringLiteral("PALGAORDERI_MAKSUD_R"), kReaMaksuVeerud);
        break;
    case 1:
        naitaTabel(KinnipidamDBGrid, QStringLiteral("PALGAORDERI_KINNIPIDAMISED"), kKinnipVeerud,
                   QStringLiteral("PO_KINNIPIDAMISE_ID"));
        break;
    case 2:
        naitaTabel(MaksudDBGrid, QStringLiteral("PALGAORDERI_MAKSUD"), kMaksuVeerud,
                   QStringLiteral("PALGAORDERI_MAKSUD_ID"));
        break;
    case 3:
        // No key column is passed for the TSD tables: their rows are not changed from the grid, so
        // no handler needs an id from them.
        naitaTabel(TasudTsdDBGrid, QStringLiteral("PALGAORDERI_TASUD_TSD"), kTasuTsdVeerud);
        naitaTabel(MaksudTsdDBGrid, QStringLiteral("PALGAORDERI_MAKSUD_TSD"), kMaksuTsdVeerud);
        break;
    default:
        break;
    }
}

void TfmPalgaOrder::mnuNaitaRidadeMaksudDetClick() {
    uuendaVeerud();
    PageControl1Change();
}

} // namespace zq::payroll
