/*
 * Runs the shared life cycle of a payroll document window: building, editing, saving, confirming
 * and output. Derived windows fill in the hooks it calls, such as buildHead, loePais, kinnita and
 * trykiAndmed, while this code fixes the order of the calls. FState steers which edits and buttons
 * are open, and after a save or a confirmation it is read again from FDataModule. A derived window
 * calls valmistaJaAva once its own part is constructed, because the hooks do not reach it earlier.
 */
#include "payroll/calc_ui/fmpalgadokaken.h"

#include "core/db/column_captions.h"
#include "core/db/displayformat.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::ui::TLDokState;
using zq::util::_;

// Fills only the button bar. The head, pages and menu wait for valmistaJaAva, since a virtual call
// made here would not reach the derived class.
TfmPalgaDokAken::TfmPalgaDokAken(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                 dokseaded::TPalgaDokSeaded& dokSeaded, bool uus, QWidget* owner)
    : TfmMDIBaasL(services, owner, uus)
    , m_palk(palk)
    , m_dokSeaded(dokSeaded) {
    // The state and the author stand one above the other left of the
    // buttons: side by side they made the bar wider than the window's
    // first size.
    auto* bar = static_cast<QHBoxLayout*>(panButtons->layout());
    auto* info = new QVBoxLayout;
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    m_seisuRida = new QHBoxLayout;
    m_seisuRida->setContentsMargins(0, 0, 0, 0);
    lblSeisund = new QLabel(panButtons);
    lblSeisund->setObjectName(QStringLiteral("lblSeisund"));
    m_seisuRida->addWidget(lblSeisund);
    m_seisuRida->addStretch(1);
    info->addLayout(m_seisuRida);
    lblKoostatud = new QLabel(panButtons);
    lblKoostatud->setObjectName(QStringLiteral("lblKoostatud"));
    info->addWidget(lblKoostatud);
    bar->insertLayout(0, info);
    bar->setContentsMargins(bar->contentsMargins().left(), 2, bar->contentsMargins().right(), 2);
    btAjalugu = new QPushButton(_("&Ajalugu"), panButtons);
    btAjalugu->setObjectName(QStringLiteral("btAjalugu"));
    btKinnita = new QPushButton(_("K&innita"), panButtons);
    btKinnita->setObjectName(QStringLiteral("btKinnita"));
    bar->addWidget(btAjalugu);
    bar->addWidget(btKinnita);
    zq::ui::connectGuarded(btAjalugu, &QPushButton::clicked, this, [this] { btAjaluguClick(); });
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmPalgaDokAken::btKinnitaClick);
}

TfmPalgaDokAken::~TfmPalgaDokAken() = default;

// Gives the index at which content goes in just above panButtons, and removes a spacer standing
// there so that it takes no height from the content. With a spacer at 2 and panButtons at 3, the
// spacer goes, panButtons moves to 2 and the result is 2; without a spacer the result is 3. The
// layout gives up ownership in takeAt, hence the delete.
int TfmPalgaDokAken::sisuKoht() {
    const int i = layout()->indexOf(panButtons);
    if (i > 0 && layout()->itemAt(i - 1)->spacerItem()) {
        delete layout()->takeAt(i - 1);
        return i - 1;
    }
    return i;
}

// The widgets are built before OpenDocument, so that the document opens onto a finished window.
void TfmPalgaDokAken::valmistaJaAva() {
    btKustuta->show();
    buildHead();
    buildPages();
    buildMenu();
    OpenDocument();
}

void TfmPalgaDokAken::paigutaLehed() {
    // Stretch 1 gives the pages the spare height. PageControl1 and ReadDBGrid must exist by now.
    static_cast<QVBoxLayout*>(layout())->insertWidget(sisuKoht(), PageControl1, 1);
    zq::ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this,
                           [this](int) { PageControl1Change(); });
    // cellChanged also fires for cells set by code, so filling the grid reaches reaMuutus too
    // unless its signals are blocked.
    zq::ui::connectGuarded(ReadDBGrid, &QTableWidget::cellChanged, this,
                           [this](int row, int column) { reaMuutus(row, column); });
}

bool TfmPalgaDokAken::kusiReaKustutamine() {
    zq::util::DialogQuestion q;
    q.text = _("Kustutame dokumendi rea?");
    q.caption = windowTitle();
    q.buttons = zq::util::DialogButtons::OkCancel;
    // Any answer other than Ok keeps the row.
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Ok;
}

// --- the life cycle ------------------------------------------------------------------

bool TfmPalgaDokAken::StartEdit() {
    if (kinnitatud()) {
        zq::util::getUserDialogs().Error(_("Dokument on kinnitatud, ei saa muuta!"));
        return false;
    }
    const bool ok = TfmMDIBaasL::StartEdit();
    naitaPais();
    naitaRead();
    return ok;
}

bool TfmPalgaDokAken::SaveDocument() {
    // The head edits reach the document before its save, through the head rules.
    if (muudetav()) {
        // The fields are read before they are posted. An exception here, such as loeKuupaev throws
        // for a bad date, ends the save before the base has started it.
        loePais();
        postitaPaisEnneSalvestust();
    }
    if (!TfmMDIBaasL::SaveDocument())
        return false;
    // Taken before the redraw, so that the head and rows are shown in the state reached by the
    // save.
    FState = FDataModule->GetState();
    naitaPais();
    naitaRead();
    teataMuutusest();
    return true;
}

bool TfmPalgaDokAken::DeleteOrRestore(bool restore) {
    if (!TfmMDIBaasL::DeleteOrRestore(restore))
        return false;
    naitaPais();
    teataMuutusest();
    return true;
}

void TfmPalgaDokAken::UpdateButtons() {
    // The base knows the saved, deleted and pending states; a confirmed
    // document is a saved one to it.
    const TLDokState s = FState;
    const bool on = kinnitatud();
    if (on)
        FState = TLDokState::Saved;
    TfmMDIBaasL::UpdateButtons();
    FState = s;
    // A confirmed document keeps the edit button enabled; StartEdit then refuses with a message.
    btMuuda->setEnabled(s == TLDokState::Saved || on);
    mnuMuuda->setEnabled(btMuuda->isEnabled());
    // The button only confirms. Taking a confirmation back is left to the menu item, which stays
    // enabled and changes its text.
    btKinnita->setEnabled(s == TLDokState::Saved);
    mnuKinnita->setEnabled(s == TLDokState::Saved || on);
    mnuKinnita->setText(on ? _("Kinnitus maha") : _("Kinnita"));
}

// Works as a toggle: state 0 calls kinnita(true), KinnitatudState calls kinnita(false). In any
// other state, such as 3 while editing, nothing happens, so unsaved edits cannot be confirmed.
void TfmPalgaDokAken::btKinnitaClick() {
    const int s = int(FState);
    if (s != 0 && s != KinnitatudState)
        return;
    kinnita(s == 0);
    FState = FDataModule->GetState();
    UpdateButtons();
    teataMuutusest();
}

bool TfmPalgaDokAken::muudetav() const {
    return FState == TLDokState::New || FState == TLDokState::Editing;
}

// Switches on the number because KinnitatudState is handled as an int, as in btKinnitaClick. An
// unlisted state gives an empty text.
QString TfmPalgaDokAken::seisuNimi() const {
    switch (int(FState)) {
    case 0:
        return _("Salvestatud");
    case 2:
        return _("Kustutatud");
    case 3:
        return _("Muutmisel");
    case 5:
        return _("Uus");
    case KinnitatudState:
        return _("KINNITATUD");
    default:
        return {};
    }
}

void TfmPalgaDokAken::naitaKoostatud(const QString& madeBy, const QDateTime& made) {
    lblKoostatud->setText(_("Koostatud:") + u' ' + madeBy + u' ' +
                          (made.isValid() ? made.toString(zq::util::getFormatSettings().shortDateFormat +
                                                          QStringLiteral(" hh:mm"))
                                          : QString()));
}

// --- output ------------------------------------------------------------------------------

int TfmPalgaDokAken::valjasta(TPalgaDokValjund kind, int copies, const QString& file) {
    // Each output gets its own printer data, which must live until ValjastaPalgaDok returns.
    const std::unique_ptr<TfmPalkBaasPrinterData> printData = trykiAndmed();
    return ValjastaPalgaDok(*printData, this, GetTehLiik(), dokumendiId(), kind, copies, file);
}

void TfmPalgaDokAken::Print(int count) {
    valjasta(TPalgaDokValjund::Tryki, count, QString());
}

void TfmPalgaDokAken::Preview() {
    valjasta(TPalgaDokValjund::Eelvaade, 1, QString());
}

bool TfmPalgaDokAken::ExportPDF(const QString& fileName, bool /*forMail*/) {
    return valjasta(TPalgaDokValjund::Pdf, 1, fileName) > 0;
}

// Reads the address from the head of the print data, so the index makes no difference. Data that
// does not open gives an empty address.
QString TfmPalgaDokAken::GetEmailAadress(int /*index*/) {
    const std::unique_ptr<TfmPalkBaasPrinterData> pd = trykiAndmed();
    if (!pd->OpenData(dokumendiId()))
        return {};
    return pd->DOKUMENDI_PAIS().value(QStringLiteral("E_POST")).toString().trimmed();
}

// failiNimi fills the name through its last parameter and the extension is appended here. No dot
// is added, so the extension must bring its own: "kaart" and ".pdf" give "kaart.pdf".
QString TfmPalgaDokAken::GetDefaultFileName(const QString& extension) {
    const std::unique_ptr<TfmPalkBaasPrinterData> pd = trykiAndmed();
    if (!pd->OpenData(dokumendiId()))
        return {};
    QString nimi;
    failiNimi(pd->DOKUMENDI_PAIS(), extension, nimi);
    return nimi + extension;
}

// --- the grids and edits -------------------------------------------------------------

QString TfmPalgaDokAken::kuupaev(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

// An empty field gives an invalid QDate, meaning no date, while text that does not fit the short
// date format throws. Callers can thus tell a cleared field from a mistyped one.
QDate TfmPalgaDokAken::loeKuupaev(const QLineEdit& ed) {
    const QString t = ed.text().trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, zq::util::getFormatSettings().shortDateFormat);
    if (!d.isValid())
        throw zq::util::EZQError(_("Vigane kuupäev: %1").arg(t));
    return d;
}

// Amounts read as everywhere else in the programs: "1 850,00".
QString TfmPalgaDokAken::summa(const std::optional<zq::Decimal>& d) {
    // A missing amount gives an empty text; a zero is a value and still goes through the
    // formatter.
    return d ? zq::db::formatNumber(QString::fromLatin1(zq::db::kMoneyFormat), d->rescaled(2)) : QString();
}

// A read-only cell is greyed unless valik is set, which keeps the normal background on a cell that
// cannot be typed into. For an editable cell valik has no effect. The caller owns the item until a
// table takes it.
QTableWidgetItem* TfmPalgaDokAken::lahter(const QString& text, bool muudetav, bool number, bool valik) {
    auto* item = new QTableWidgetItem(text);
    if (!muudetav) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (!valik)
            item->setBackground(QColor(0xe0, 0xe0, 0xe0));
    }
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidget* TfmPalgaDokAken::ruudustik(QWidget* owner, const char* name, const QStringList& pealkirjad) {
    auto* g = new QTableWidget(owner);
    g->setObjectName(QString::fromLatin1(name));
    // The column count comes first, because the labels are only applied to columns that already
    // exist.
    g->setColumnCount(int(pealkirjad.size()));
    g->setHorizontalHeaderLabels(pealkirjad);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

} // namespace zq::payroll
