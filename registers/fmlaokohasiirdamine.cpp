/*
 * Shows the contents of two location codes of one warehouse side by side and moves rows between
 * them. The window holds the warehouse id and the two code edits; the data module behind m_data
 * holds the datasets shown in the grids and carries out the moves. A warehouse has to be chosen
 * first, then a code on each side, by look-up or by typing it and pressing the search button. The
 * move buttons and double clicks end in runMove, which takes the destination from the opposite
 * side's code edit and then reads both lists again.
 */
#include "registers/fmlaokohasiirdamine.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dmlaokohasiirdamine.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

namespace {

// Called from the constructor's initialiser list, so without the main data module the error comes
// before any control of this window is built.
zq::db::Database& firmaOf(zq::ui::TWindowServices& services) {
    if (!services.dmMainData)
        throw EZQError(_("Firma andmebaas puudub: laokohtade siirdamist ei saa avada"));
    return services.dmMainData->GetFirmaBaas();
}

} // namespace

TfmLaokohaSiirdamine::TfmLaokohaSiirdamine(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmDataEditForm(owner)
    , m_services(services)
    , m_data(std::make_unique<zq::ledger::TdmLaokohaSiirdamine>(firmaOf(services))) {
    setObjectName(QStringLiteral("fmLaokohaSiirdamine"));
    setWindowTitle(_("Laokohtade siirdamine"));
    // The base dialog's closing buttons have no part here: each move button acts at once, with
    // nothing left to confirm.
    btOk->hide();
    btCancel->hide();
    auto* outer = new QVBoxLayout(Panel1);
    // A text with a button beside it.
    const auto withButton = [this](QWidget* parent, const char* name, QLineEdit*& edit, auto slot) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        auto* button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
        button->setText(QStringLiteral("..."));
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, slot);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(_("Ladu:"), Panel1));
    top->addLayout(withButton(Panel1, "edbtnLadu", edbtnLadu, &TfmLaokohaSiirdamine::edbtnLaduBtnClick), 1);
    // The edit shows the warehouse's name while m_laduId holds the id, so the text must not be
    // typed over; only SetLadu changes the two, together.
    edbtnLadu->setReadOnly(true);
    outer->addLayout(top);

    const auto button = [this](QWidget* parent, const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // Builds one half of the window. Its code edit, search button and grid are returned through
    // references to the members, and the grid's object name comes from the edit's:
    // "edbtnLahteLKoht" gives "edbtnLahteLKohtGrid".
    const auto side = [&](const QString& caption, const char* codeName, QLineEdit*& code, auto codeSlot,
                          const char* findName, QPushButton*& find, auto findSlot, QTableView*& grid,
                          zq::db::QueryDataSet& rows) {
        auto* box = new QGroupBox(caption, Panel1);
        auto* v = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(_("Laokoht kood:"), box));
        row->addLayout(withButton(box, codeName, code, codeSlot), 1);
        find = button(box, findName, _("Otsi artiklid"), findSlot);
        row->addWidget(find);
        v->addLayout(row);
        grid = new QTableView(box);
        grid->setObjectName(QString::fromLatin1(codeName) + QStringLiteral("Grid"));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The model belongs to the grid but only refers to the rows, which stay with the data
        // module.
        grid->setModel(new zq::db::DataSetModel(&rows, grid));
        v->addWidget(grid, 1);
        return box;
    };
    auto* middle = new QHBoxLayout;
    middle->addWidget(side(_("Lähte laokoht"), "edbtnLahteLKoht", edbtnLahteLKoht,
                           &TfmLaokohaSiirdamine::edbtnLahteLKohtBtnClick, "btnOtsiLahteKoht",
                           btnOtsiLahteKoht, &TfmLaokohaSiirdamine::btnOtsiLahteKohtClick, grLahte,
                           m_data->dsLahteLKoht()),
                      1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(
        button(Panel1, "btnSiirdaKoht", _("Siirda koht"), &TfmLaokohaSiirdamine::btnSiirdaKohtClick));
    moves->addWidget(button(Panel1, "btnSiirdaKohtTagasi", _("Siirda koht tagasi"),
                            &TfmLaokohaSiirdamine::btnSiirdaKohtTagasiClick));
    moves->addWidget(button(Panel1, "btnSiirdaKoik", _(QString::fromUtf8("Siirda kõik")),
                            &TfmLaokohaSiirdamine::btnSiirdaKoikClick));
    moves->addWidget(button(Panel1, "btnSiirdaKoikTagasi", _(QString::fromUtf8("Siirda kõik tagasi")),
                            &TfmLaokohaSiirdamine::btnSiirdaKoikTagasiClick));
    moves->addStretch(1);
    middle->addLayout(moves);
    middle->addWidget(side(_("Siht laokoht"), "edbtnSihtKoht", edbtnSihtKoht,
                           &TfmLaokohaSiirdamine::edbtnSihtKohtBtnClick, "btnOstsiSihtKoht", btnOstsiSihtKoht,
                           &TfmLaokohaSiirdamine::btnOstsiSihtKohtClick, grSiht, m_data->dsSihtLKoht()),
                      1);
    outer->addLayout(middle, 1);
    // A double click moves a row away from the side it was made on: from the source grid forward,
    // from the target grid back.
    zq::ui::connectGuarded(grLahte, &QTableView::doubleClicked, this,
                           [this](const QModelIndex&) { btnSiirdaKohtClick(); });
    zq::ui::connectGuarded(grSiht, &QTableView::doubleClicked, this,
                           [this](const QModelIndex&) { btnSiirdaKohtTagasiClick(); });
    connect(edbtnLahteLKoht, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(edbtnSihtKoht, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // The first call comes when both edits and both search buttons exist, since updateButtons uses
    // them unchecked. With no warehouse yet it disables both search buttons.
    updateButtons();
    resize(980, 520);
}

TfmLaokohaSiirdamine::~TfmLaokohaSiirdamine() = default;

void TfmLaokohaSiirdamine::SetLadu(int omaLaduId, const QString& nimi) {
    m_laduId = omaLaduId;
    edbtnLadu->setText(nimi);
    updateButtons();
}

int TfmLaokohaSiirdamine::laduId() const {
    // Ids start at 1; 0 is the starting value and stands for no warehouse. The searches and moves
    // go through this check and raise an error, while pickCode simply returns.
    if (m_laduId <= 0)
        throw EZQError(_("Ladu määramata"));
    return m_laduId;
}

void TfmLaokohaSiirdamine::updateButtons() {
    // Each side needs both a warehouse and a code: warehouse 3 with a code of blanks leaves the
    // button disabled.
    btnOtsiLahteKoht->setEnabled(m_laduId > 0 && !edbtnLahteLKoht->text().trimmed().isEmpty());
    btnOstsiSihtKoht->setEnabled(m_laduId > 0 && !edbtnSihtKoht->text().trimmed().isEmpty());
}

void TfmLaokohaSiirdamine::edbtnLaduBtnClick() {
    if (!m_services.dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = 8;
    // The look-up starts from the current warehouse's id, or from an empty text when none is
    // chosen. A cancelled look-up returns an empty key and keeps the old warehouse.
    request.searchText = m_laduId > 0 ? QString::number(m_laduId) : QString();
    request.forceList = true;
    const QString key = m_services.dmOtsija->LookupByKind(request).trimmed();
    if (!key.isEmpty())
        SetLadu(key.toInt(), request.name);
}

void TfmLaokohaSiirdamine::pickCode(QLineEdit* edit, bool source) {
    if (m_laduId <= 0)
        return;
    // The warehouse must be set before the list is built over dsLaokohtByLadu, so that only its
    // locations are offered.
    m_data->SetLocationWarehouse(m_laduId);
    zq::ui::TfmLihtEditList list(m_services, this, &m_data->dsLaokohtByLadu(), _("Laokohad"),
                                 QStringLiteral("LAOKOHT_KOOD"), QStringLiteral("LAOKOHT_KOOD"),
                                 edit->text().trimmed(), false);
    list.AfterConstruction();
    const bool chosen = list.exec() == QDialog::Accepted;
    // The dataset is shared by both sides and closed on either outcome, before the next pick. The
    // choice is still at hand, as the list keeps it as text in ResultKey.
    m_data->dsLaokohtByLadu().close();
    if (!chosen)
        return;
    edit->setText(list.ResultKey);
    // A picked code loads its rows at once; the search button is needed only for a typed code.
    if (source)
        m_data->OpenSourceLocation(list.ResultKey, m_laduId);
    else
        m_data->OpenTargetLocation(list.ResultKey, m_laduId);
}

void TfmLaokohaSiirdamine::edbtnLahteLKohtBtnClick() {
    pickCode(edbtnLahteLKoht, true);
}

void TfmLaokohaSiirdamine::edbtnSihtKohtBtnClick() {
    pickCode(edbtnSihtKoht, false);
}

void TfmLaokohaSiirdamine::btnOtsiLahteKohtClick() {
    m_data->OpenSourceLocation(edbtnLahteLKoht->text(), laduId());
}

void TfmLaokohaSiirdamine::btnOstsiSihtKohtClick() {
    m_data->OpenTargetLocation(edbtnSihtKoht->text(), laduId());
}

void TfmLaokohaSiirdamine::reopenBoth() {
    // Uses m_laduId without the check, because runMove has already called laduId() before any
    // move.
    m_data->OpenTargetLocation(edbtnSihtKoht->text(), m_laduId);
    m_data->OpenSourceLocation(edbtnLahteLKoht->text(), m_laduId);
}

// A move ends with both lists read again from the code fields, also after
// a failure (the rows moved before it stay moved).
void TfmLaokohaSiirdamine::runMove(bool all, bool back) {
    // Checked outside the try block: with no warehouse the error leaves here, and neither a move
    // nor a reopening is attempted.
    const int ladu = laduId();
    // The destination is the other side's code as it stands in the edit now. Moving back from
    // target B to source A gives "A", moving forward gives "B".
    const QString target = (back ? edbtnLahteLKoht : edbtnSihtKoht)->text();
    try {
        if (all)
            m_data->MoveAll(target, ladu, back);
        else
            m_data->MoveCurrent(target, ladu, back);
    } catch (...) {
        reopenBoth();
        // The same exception goes on to the guarded slot after the lists are refreshed, so the
        // failure is still reported.
        throw;
    }
    reopenBoth();
}

void TfmLaokohaSiirdamine::btnSiirdaKohtClick() {
    runMove(false, false);
}

void TfmLaokohaSiirdamine::btnSiirdaKohtTagasiClick() {
    runMove(false, true);
}

void TfmLaokohaSiirdamine::btnSiirdaKoikClick() {
    runMove(true, false);
}

// Both flags set: every row goes back, with the source side's code as the destination.
void TfmLaokohaSiirdamine::btnSiirdaKoikTagasiClick() {
    runMove(true, true);
}

} // namespace zq::registers
