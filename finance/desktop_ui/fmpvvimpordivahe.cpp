/*
 * Shows staged bank statement lines under two radio filters and posts one line or the whole list
 * through a desktop object created for each run. The view holds that desktop in a QPointer, and a
 * run counts as going for as long as the object exists. While it does, the view starts no second
 * run and refuses to close. An MDI view is disabled for the run and wakes up on the desktop's
 * destroyed signal, while another kind of view closes before the run starts.
 */
#include "finance/desktop_ui/fmpvvimpordivahe.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/desktop/dmkannepvvkont.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/framework/radio_row.h"
#include "ui/framework/slot_guard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;

namespace zq::finance {

namespace {

DialogAnswer ask(const QString& text, const QString& caption, DialogButtons buttons) {
    DialogQuestion q;
    q.buttons = buttons;
    q.text = text;
    q.caption = caption;
    return zq::util::getUserDialogs().Ask(q);
}

// The line's entry number; 0 without one.
int kandeNr(zq::db::DataSet& ds) {
    const zq::db::Field* f = ds.findField(QStringLiteral("KANDE_NR"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

TfmPvvImpordiVahe::TfmPvvImpordiVahe(zq::ui::TWindowServices& services, posting::TdmPvvImport& module,
                                     zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                     QWidget* owner, int mode, posting::TKanneDesktopAknad* aknad,
                                     TPvvImpordiVaheProgramm* programm)
    : posting::TfmPvvImportBaas(services, module, dm, otsija, owner, mode)
    , m_aknad(aknad)
    , m_programm(programm) {
    setObjectName(QStringLiteral("fmPvvImpordiVahe"));
    rgNaitaKonteeritus =
        zq::ui::radioRow(nullptr, "rgNaitaKonteeritus", _("Näita"),
                         {_("Kõik"), _("Ainult konteerimata"), _("Ainult konteeritud")}, 1, NaitaItems);
    rgrVajaKonteerida = zq::ui::radioRow(
        nullptr, "rgrVajaKonteerida", _("Vaja konteerida"),
        {_("Näita kõik"), _("On vaja"), _("Ei ole vaja"), _("Vajadus märkimata")}, 0, VajaItems);
    addSearchControls({rgNaitaKonteeritus, rgrVajaKonteerida});
    // The signal is clicked, not toggled: a change of choice toggles two buttons and would run the
    // query twice, and setChecked from code would run it as well.
    for (QRadioButton* b : NaitaItems + VajaItems)
        zq::ui::connectGuarded(b, &QRadioButton::clicked, this, &TfmPvvImpordiVahe::rgNaitaKonteeritusClick);

    btAvaKanne = new QPushButton(_("&Näita kannet"), Panel2);
    btAvaKanne->setObjectName(QStringLiteral("btAvaKanne"));
    btKonteeri = new QPushButton(_("T&ee kanne"), Panel2);
    btKonteeri->setObjectName(QStringLiteral("btKonteeri"));
    btKonteeri->setProperty("tag", 0);
    btKonteeriKoik = new QPushButton(_("Tee &kanded"), Panel2);
    btKonteeriKoik->setObjectName(QStringLiteral("btKonteeriKoik"));
    btKonteeriKoik->setProperty("tag", 1);
    btMargiVajaKonteerida = new QPushButton(_("&Märgi..."), Panel2);
    btMargiVajaKonteerida->setObjectName(QStringLiteral("btMargiVajaKonteerida"));
    btMargiVajaKonteerida->setToolTip(_("Märgi konteerimise vajadus"));
    for (QPushButton* b : {btAvaKanne, btKonteeri, btKonteeriKoik, btMargiVajaKonteerida})
        addButton(b);
    zq::ui::connectGuarded(btAvaKanne, &QPushButton::clicked, this, &TfmPvvImpordiVahe::btAvaKanneClick);
    // The clicked signal carries a bool of its own, the checked state. The lambdas drop it and
    // pass the value that btKonteeriClick expects.
    zq::ui::connectGuarded(btKonteeri, &QPushButton::clicked, this, [this] { btKonteeriClick(false); });
    zq::ui::connectGuarded(btKonteeriKoik, &QPushButton::clicked, this, [this] { btKonteeriClick(true); });
    zq::ui::connectGuarded(btMargiVajaKonteerida, &QPushButton::clicked, this,
                           &TfmPvvImpordiVahe::btMargiVajaKonteeridaClick);
}

TfmPvvImpordiVahe::~TfmPvvImpordiVahe() = default;

void TfmPvvImpordiVahe::RegisterSaveControls() {
    posting::TfmPvvImportBaas::RegisterSaveControls();
    // The defaults "1" and "0" repeat the numbers given to radioRow in the constructor, so the two
    // places have to change together.
    AddSaveControl(rgNaitaKonteeritus, QStringLiteral("KONTEERITUS"), QStringLiteral("1"));
    AddSaveControl(rgrVajaKonteerida, QStringLiteral("VAJA_KONTEERIDA"), QStringLiteral("0"));
}

int TfmPvvImpordiVahe::GetNaitaKonteeritus() {
    return zq::ui::checkedIndex(NaitaItems);
}

int TfmPvvImpordiVahe::GetVajaKonteerida() {
    return zq::ui::checkedIndex(VajaItems);
}

bool TfmPvvImpordiVahe::IsImportBusy(bool tell) {
    // With a program its answer replaces the view's own check, since runs started elsewhere count
    // too.
    return m_programm ? m_programm->ImportOrPostingRunning(tell) : OwnPostingBusy(tell);
}

bool TfmPvvImpordiVahe::OwnPostingBusy(bool tell) {
    if (PostingRunning() && tell)
        zq::util::getUserDialogs().Info(_("Pangaväljavõtete konteerimine on pooleli"));
    // The state is read afresh after the message, because a run that ends while the message is up
    // clears the pointer.
    return PostingRunning();
}

void TfmPvvImpordiVahe::rgNaitaKonteeritusClick() {
    MarkSearchChanged();
    RunQuery(false);
}

void TfmPvvImpordiVahe::btAvaKanneClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    const int nr = kandeNr(*ds);
    // A line without an entry gives 0 here. After a Yes the posting handler sees the same 0 and
    // skips its question about posting again.
    if (nr <= 0) {
        if (ask(_("Valitud reale ei ole kannet moodustatud !") + u'\n' + _("Kas teeme kande ?"),
                windowTitle(), DialogButtons::YesNo) == DialogAnswer::Yes)
            btKonteeriClick(false);
        return;
    }
    // The window closes only if an entry was really opened, so a number without an entry leaves
    // the list in view. An MDI view stays open beside the entry.
    if (m_programm && m_programm->ShowKanneByNr(nr) && !isMDIChild())
        close();
}

void TfmPvvImpordiVahe::btKonteeriClick(bool all) {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty() || PostingRunning())
        return;
    const QString caption = _("Pvv konteerimine");
    const DialogAnswer show = ask(_("Näitame kandeid ?"), caption, DialogButtons::YesNoCancel);
    if (show == DialogAnswer::Cancel)
        return;
    // A single line without an entry has nothing to post again, so repost stays false unasked. For
    // the whole list the question always comes, as it may hold posted lines. Cancel at either
    // question leaves before the desktop exists, so nothing has to be undone.
    bool repost = false;
    if (all || kandeNr(*ds) > 0) {
        const DialogAnswer again =
            ask(_("Konteerime juba konteeritud liikumised uuesti ?"), caption, DialogButtons::YesNoCancel);
        if (again == DialogAnswer::Cancel)
            return;
        repost = again == DialogAnswer::Yes;
    }
    // The run outlives a view that closes: the application owns the desktop,
    // and the desktop goes when the run has ended.
    auto* desktop = new posting::TdmKannePvvKont(m_dm, m_otsija, QCoreApplication::instance(), m_aknad);
    desktop->Mass.showEntries = show == DialogAnswer::Yes;
    desktop->Mass.repost = repost;
    desktop->ParitoluKood = 21;
    desktop->Mass.freeWhenEnded = true;
    if (isMDIChild()) {
        // Connected before the run starts, so that even a run that ends at once is noticed. With
        // this view as the context object, Qt drops the connection if the view is destroyed first.
        connect(desktop, &QObject::destroyed, this,
                [this] { zq::ui::runGuarded([this] { postingEnded(); }); });
        setEnabled(false);
    } else {
        // The close has to come before m_desktop is set: closeEvent refuses while PostingRunning
        // is true, and the view would then stay open.
        hide();
        close();
        QCoreApplication::processEvents();
    }
    // From here on PostingRunning is true. Nobody resets the pointer by hand; it turns null when
    // the desktop is destroyed.
    m_desktop = desktop;
    try {
        zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
        desktop->MassKonteeri(&m_module.quPvvKogu(), all, !all);
    } catch (...) {
        // A failed start must still remove the desktop, or PostingRunning would stay true and an
        // MDI view would remain disabled. The deletion happens back in the event loop and fires
        // destroyed, which leads to postingEnded. The error itself goes on to the guarded
        // connection.
        desktop->deleteLater();
        throw;
    }
}

void TfmPvvImpordiVahe::closeEvent(QCloseEvent* event) {
    // The check stands before the base class's handler, so a refused close does none of the base's
    // closing work.
    if (PostingRunning()) {
        zq::util::getUserDialogs().Info(_("Pangaväljavõtete konteerimine on pooleli"));
        event->ignore();
        return;
    }
    posting::TfmPvvImportBaas::closeEvent(event);
}

void TfmPvvImpordiVahe::postingEnded() {
    // The desktop is a child of the application object and may be destroyed only when the program
    // shuts down. No query may run at that point.
    if (QCoreApplication::closingDown())
        return;
    // Qt clears QPointers before it emits destroyed, so PostingRunning is already false when the
    // list is reloaded.
    setEnabled(true);
    RunQuery(false);
}

} // namespace zq::finance
