/*
 * Turns unpaid payroll amounts into payroll orders: TPalgaOrderiteTuletus holds the staging rows
 * and filters, and the grid shows them one to one, so a grid row number is also an index into
 * Read(). LaeVaheTabel loads the rows and naita redraws them; a typed amount goes through
 * maksameMuudetud to SetMaksame and comes back by another naita. btGoClick generates the orders
 * and then tells the other windows through m_aknad, which may be null and is checked before each
 * use. With SihtOrderId above 0 the window adds to that one existing order instead, which skips
 * the parameter dialog and closes the window afterwards.
 */
#include "payroll/orders_ui/fmtuletapalgaorderid.h"

#include "core/db/displayformat.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders_ui/dlgpalgaordgenparams.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

namespace {

// The order must match the header labels and the text list in naita, both of which are filled by
// position. The columns from cArvestatud on are amounts and are right-aligned; cVeerge is the
// column count.
enum TuletusVeerg { cVal, cIsik, cTasuliik, cPeriood, cArvestatud, cMakstud, cMaksmata, cMaksame, cVeerge };

QString summa(const zq::Decimal& d) {
    return zq::db::formatNumber(QStringLiteral("#,##0.00"), d);
}

// The amount to pay is typed or picked: the all word and the none word are
// offered in an editable list.
class TMaksameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbMaksame"));
        c->setEditable(true);
        c->addItems({TPalgaOrderiteTuletus::KoikSona(), TPalgaOrderiteTuletus::EiMaksaSona()});
        return c;
    }
    // The text is set, not a list index, because a typed amount is not among the two offered
    // words.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setEditText(index.data().toString());
    }
    // Writing to the model makes the table emit cellChanged, and that is how the text reaches
    // maksameMuudetud; nothing is checked here.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

TfmTuletaPalgaOrderid::TfmTuletaPalgaOrderid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                             std::unique_ptr<TTuletusAknad> aknad, int iKId,
                                             const QString& isikuNimi, const QString& valKood,
                                             int sihtOrderId, int sihtOrderNr, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_tuletus(std::make_unique<TPalgaOrderiteTuletus>(palk))
    , m_palk(palk)
    , m_aknad(std::move(aknad))
    , m_isikuNimi(isikuNimi) {
    setObjectName(QStringLiteral("fmTuletaPalgaOrderid"));
    m_pealkiri = _("Palgaorderite koostamine");
    m_tuletus->IsikId = iKId;
    m_tuletus->ValKood = valKood.trimmed();
    // Adding to an existing order works only for one person. Without a person the target id and
    // number both become 0, and the window behaves as for new orders: iKId 0 with target 57 gives
    // SihtOrderId 0.
    m_tuletus->SihtOrderId = iKId < 1 ? 0 : sihtOrderId;
    m_sihtOrderNr = iKId < 1 ? 0 : sihtOrderNr;

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(cVeerge);
    DBGrid1->setHorizontalHeaderLabels({_("VAL"), _("ISIK"), _("TASULIIK"), _("PERIOOD"), _("ARVESTATUD"),
                                        _("MAKSTUD"), _("MAKSMATA"), _("MAKSAME")});
    DBGrid1->verticalHeader()->hide();
    // The table does not take ownership of a column delegate, so the parent given here is what
    // deletes it.
    DBGrid1->setItemDelegateForColumn(cMaksame, new TMaksameDelegate(DBGrid1));
    btGo = new QPushButton(_("&Koo&sta"), this);
    btGo->setObjectName(QStringLiteral("btGo"));
    btCancel = new QPushButton(_("Jä&ta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btAvaIsikuKaart = new QPushButton(_("Isik"), this);
    btAvaIsikuKaart->setObjectName(QStringLiteral("btAvaIsikuKaart"));
    btAvaPalgaAk = new QPushButton(_("Palga ak"), this);
    btAvaPalgaAk->setObjectName(QStringLiteral("btAvaPalgaAk"));
    auto* nupud = new QHBoxLayout;
    nupud->addWidget(btAvaIsikuKaart);
    nupud->addWidget(btAvaPalgaAk);
    nupud->addStretch();
    nupud->addWidget(btGo);
    nupud->addWidget(btCancel);
    // The window base has its own layout: a second one would belong to no
    // widget and be lost with everything in it.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    if (!outer)
        outer = new QVBoxLayout(this);
    outer->addWidget(DBGrid1);
    outer->addLayout(nupud);

    for (QAction* a : {Trki1, Vaata1, SalvestaPDF1, mnuNaitaTSInfot})
        if (a)
            a->setEnabled(false);
    if (mnuPDF)
        mnuPDF->menuAction()->setVisible(false);
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->setEnabled(false);
    if (Dokument1) {
        Dokument1->addSeparator();
        mnuPalgaPerioodiFilter = Dokument1->addAction(_("Palgaperioodi filter"));
        mnuPalgaPerioodiFilter->setObjectName(QStringLiteral("mnuPalgaPerioodiFilter"));
        mnuPalgaPerioodiFilter->setCheckable(true);
        // triggered comes from the user's click and not from setChecked, so the handler can
        // correct the check mark without calling itself.
        zq::ui::connectGuarded(mnuPalgaPerioodiFilter, &QAction::triggered, this,
                               [this] { mnuPalgaPerioodiFilterClick(); });
    }

    zq::ui::connectGuarded(btGo, &QPushButton::clicked, this, &TfmTuletaPalgaOrderid::btGoClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmTuletaPalgaOrderid::btCancelClick);
    zq::ui::connectGuarded(btAvaIsikuKaart, &QPushButton::clicked, this, [this] {
        const int r = DBGrid1->currentRow();
        if (r >= 0 && m_aknad)
            m_aknad->avaIsikuKaart(m_tuletus->Read()[size_t(r)].iKId,
                                   m_tuletus->Read()[size_t(r)].iKVersioon);
    });
    zq::ui::connectGuarded(btAvaPalgaAk, &QPushButton::clicked, this, [this] {
        const int r = DBGrid1->currentRow();
        if (r >= 0 && m_aknad)
            m_aknad->avaPalgaArvestKaart(m_tuletus->Read()[size_t(r)].palgaAkHeadId);
    });
    zq::ui::connectGuarded(DBGrid1, &QTableWidget::cellChanged, this,
                           &TfmTuletaPalgaOrderid::maksameMuudetud);
    zq::ui::connectGuarded(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { reaMuutus(); });
    // The first load comes last because naita and reaMuutus use the grid and the buttons made
    // above.
    LaeVaheTabel();
}

TfmTuletaPalgaOrderid::~TfmTuletaPalgaOrderid() = default;

// m_laeb blocks a second load while one is running and makes maksameMuudetud ignore cell changes
// meanwhile.
void TfmTuletaPalgaOrderid::LaeVaheTabel() {
    if (m_laeb)
        return;
    m_laeb = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor clears the flag and restores the cursor on an exception too; otherwise a
    // failed Laadi would block every later load and leave the wait cursor on.
    struct Lopp {
        bool& laeb;
        ~Lopp() {
            laeb = false;
            QGuiApplication::restoreOverrideCursor();
        }
    } lopp{m_laeb};
    // The title gains one part for each limit in force, so with currency EUR and a chosen period
    // it reads "Palgaorderite koostamine: EUR: " and the period's name.
    QString pealkiri = m_pealkiri;
    if (!m_tuletus->ValKood.isEmpty())
        pealkiri += QStringLiteral(": ") + m_tuletus->ValKood;
    if (m_tuletus->IsikId > 0)
        pealkiri += QStringLiteral(": ") + m_isikuNimi;
    if (m_tuletus->PerId > 0)
        pealkiri += QStringLiteral(": ") + m_perNimi;
    if (m_tuletus->SihtOrderId > 0)
        pealkiri += QStringLiteral(": ") + _("summade lisamine palgaorderile nr %1").arg(m_sihtOrderNr);
    setWindowTitle(pealkiri);
    m_tuletus->Laadi();
    naita();
}

// The staging rows into the grid: totals in bold, only the amount to pay
// editable, the pick words offered on it.
void TfmTuletaPalgaOrderid::naita() {
    // Without the blocker each setItem would emit cellChanged, and the amount column would lead
    // back through maksameMuudetud into naita. The blocker also holds back currentCellChanged, so
    // reaMuutus is called by hand at the end.
    const QSignalBlocker block(DBGrid1);
    const auto& read = m_tuletus->Read();
    const QString kuup = zq::util::getFormatSettings().shortDateFormat;
    DBGrid1->setRowCount(int(read.size()));
    for (size_t i = 0; i < read.size(); ++i) {
        const TTuletusRida& r = read[i];
        QString tasuliik = r.tasuLiigiNimi;
        if (!r.alusTasuLiigiNimi.isEmpty())
            tasuliik += QStringLiteral(": ") + r.alusTasuLiigiNimi;
        const QString periood = r.reaTyyp == TTuletusRida::Kaart
                                    ? r.perAlgus.toString(kuup) + u'-' + r.perLopp.toString(kuup)
                                    : QString();
        // A person's total row leaves the name blank, and an unset maksame gives an empty cell,
        // which keeps it apart from an amount of 0.00.
        const QStringList tekstid{r.valKood,
                                  r.reaTyyp == TTuletusRida::IsikuKokku ? QString() : r.isikuNimi,
                                  tasuliik,
                                  periood,
                                  summa(r.arvestatud),
                                  summa(r.makstud),
                                  summa(r.maksmata()),
                                  r.maksame ? summa(*r.maksame) : QString()};
        for (int c = 0; c < cVeerge; ++c) {
            auto* item = new QTableWidgetItem(tekstid[c]);
            if (c != cMaksame)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= cArvestatud)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r.reaTyyp != TTuletusRida::Kaart) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(r.reaTyyp == TTuletusRida::IsikuKokku ? palette().button()
                                                                          : QBrush(QColor(0xC0, 0xDC, 0xC0)));
            }
            // The table takes ownership of the new item and deletes the one it replaces, so no
            // item pointer may be kept across naita.
            DBGrid1->setItem(int(i), c, item);
        }
    }
    btGo->setEnabled(!read.empty());
    reaMuutus();
}

void TfmTuletaPalgaOrderid::maksameMuudetud(int row, int column) {
    if (column != cMaksame || row < 0 || m_laeb)
        return;
    // The text is copied first because naita replaces this item. The whole grid is redrawn so that
    // it shows what SetMaksame stored and not what was typed, and the cursor then goes back to the
    // same row.
    const QString tekst = DBGrid1->item(row, column)->text();
    m_tuletus->SetMaksame(size_t(row), tekst);
    const int praegune = DBGrid1->currentRow();
    naita();
    DBGrid1->setCurrentCell(praegune, cMaksame);
}

// The current row may be -1 or lie beyond the rows just loaded, so the range is checked before
// Read() is indexed. The second button relies on isik being tested first for the same reason.
void TfmTuletaPalgaOrderid::reaMuutus() {
    const int r = DBGrid1->currentRow();
    const bool isik =
        r >= 0 && size_t(r) < m_tuletus->Read().size() && m_tuletus->Read()[size_t(r)].iKId != 0;
    btAvaIsikuKaart->setEnabled(isik);
    btAvaPalgaAk->setEnabled(isik && m_tuletus->Read()[size_t(r)].palgaAkHeadId != 0);
}

// The click has already flipped the check mark, so each path sets it explicitly. With a period in
// force the click removes it; otherwise the mark stays off until a period is really picked, and an
// id of 0 or less counts as none.
void TfmTuletaPalgaOrderid::mnuPalgaPerioodiFilterClick() {
    if (m_tuletus->PerId > 0) {
        mnuPalgaPerioodiFilter->setChecked(false);
        m_tuletus->PerId = 0;
        m_perNimi.clear();
        LaeVaheTabel();
        return;
    }
    mnuPalgaPerioodiFilter->setChecked(false);
    if (!m_aknad)
        return;
    const auto [id, nimi] = m_aknad->valiPalgaPeriood(m_tuletus->PerId);
    if (id <= 0)
        return;
    mnuPalgaPerioodiFilter->setChecked(true);
    // Both are set before the load, which filters by PerId and puts m_perNimi in the title.
    m_tuletus->PerId = id;
    m_perNimi = nimi;
    LaeVaheTabel();
}

// When adding to an existing order no dialog is shown and Genereeri gets default parameters. The
// callback passes on the ids of payroll cards so that their windows can be refreshed.
void TfmTuletaPalgaOrderid::btGoClick() {
    const bool lisamine = m_tuletus->SihtOrderId > 0;
    TPalgaOrdGenParams p;
    if (!lisamine) {
        TdlgPalgaOrdGenParams dlg(this, {QDate::currentDate(), {}, {}},
                                  m_palk.MainData().Preferences().DateSeparators(), m_aknad.get());
        if (dlg.exec() != QDialog::Accepted)
            return;
        p = dlg.Params();
    }
    TPalgaOrderiteTuletus::TTulemus t;
    try {
        t = m_tuletus->Genereeri(p, [this](const std::vector<int>& kaardid) {
            if (m_aknad)
                for (int k : kaardid)
                    m_aknad->uuendaPalgaArvestKaart(k);
        });
    } catch (...) {
        // The finished orders are saved: the list shows what is left.
        if (!lisamine)
            LaeVaheTabel();
        // Rethrows the same exception, so the orders list is not refreshed and no order is opened.
        throw;
    }
    // No order was made: the rows and typed amounts stay, and the window remains open.
    if (t.orderid == 0)
        return;
    if (!lisamine)
        LaeVaheTabel();
    if (m_aknad)
        m_aknad->uuendaPalgaOrderid();
    // ainusId is used only when exactly one order came out; after several the user is left with
    // the refreshed list.
    if (t.orderid == 1 && m_aknad)
        m_aknad->avaPalgaOrder(t.ainusId);
    // Read() was reloaded above for new orders, so empty means nothing is left to pay out. An
    // addition skips that reload because the window closes anyway.
    if (lisamine || m_tuletus->Read().empty())
        close();
}

// The answer only decides whether the target order is opened again; the window closes after a No
// as well.
void TfmTuletaPalgaOrderid::btCancelClick() {
    if (m_tuletus->SihtOrderId > 0) {
        zq::util::DialogQuestion q;
        q.text = _("Tagasi palgaorderi nr %1 juurde?").arg(m_sihtOrderNr);
        q.caption = _("Kinnita");
        if (zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes && m_aknad)
            m_aknad->avaPalgaOrder(m_tuletus->SihtOrderId);
    }
    close();
}

} // namespace zq::payroll
