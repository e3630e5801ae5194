// The payroll main window's link requests, its payroll access check at the
// company choice and what it reads when a company opens.

#include "core/ipc/linkchannel.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/fmvalifirma.h"

using namespace zq::util;
using namespace zq::shell;
using namespace zq::ipc;

#include <QAction>

namespace zq::payroll {

namespace {

// The document requests of the link channel and the key each carries.
struct TLinkObject {
    // A new kind of link needs a row here and its own branch in AvaLingiObjekt(), whose last
    // branch takes every remaining known object for a person card.
    const char* object;
    const char* key;
};
constexpr TLinkObject kLinkObjects[] = {
    {"PALGA_AK", "PALGA_AK_NR"}, {"PALGAORDER", "PALGAORDERI_NR"}, {"ISIKU_KAART", "I_K_ID"}};

// The key's value; 0 when it is missing or no integer.
int linkKey(const QStringList& params, const char* key) {
    // The equals sign is part of the prefix, so a longer key with the same beginning does not
    // match. "PALGA_AK_NR= 125" gives 125 and "PALGA_AK_NR=12x" gives 0.
    const QString prefix = QString::fromLatin1(key) + u'=';
    for (const QString& line : params)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            bool ok = false;
            const int v = line.mid(prefix.size()).trimmed().toInt(&ok);
            // The first line with the key decides; a later one is not tried even when this value
            // is no integer.
            return ok ? v : 0;
        }
    return 0;
}

// Object names must match in case, unlike the parameter keys in linkKey(); nullptr marks an
// unknown object.
const char* keyOf(const QString& object) {
    for (const TLinkObject& o : kLinkObjects)
        if (object == QLatin1String(o.object))
            return o.key;
    return nullptr;
}

} // namespace

// --- links ------------------------------------------------------------------------

bool TfmMainPalk::isKnownLink(const QString& link) const {
    const TParsedLink parsed = ParseLink(link);
    const char* key = keyOf(parsed.part3);
    if (!key || parsed.part2.isEmpty())
        return false;
    const bool installed = m_dokumendiAknad && m_dokumendiAknad->avab(parsed.part3);
    QStringList params;
    SplitLinkParams(parsed.params, params);
    // linkKey() gives 0 for a missing or unreadable key, so the test for a positive number refuses
    // those together with 0 and negative values.
    return installed && linkKey(params, key) > 0;
}

void TfmMainPalk::openLinkObject(const QString& object, const QStringList& params) {
    AvaLingiObjekt(object, params);
}

void TfmMainPalk::AvaLingiObjekt(const QString& object, const QStringList& params) {
    const char* key = keyOf(object);
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    // An unknown object, or a link that comes while the payroll modules are absent, is shown as
    // text instead of being dropped; an empty object is ignored silently.
    if (!key || !otsija || !palk) {
        if (!object.isEmpty())
            showLinkText(object, params);
        return;
    }
    const int nr = linkKey(params, key);
    if (nr <= 0)
        return;
    // A kind whose window is not installed opens nothing.
    TPalkDokumendiAknad* aknad =
        m_dokumendiAknad && m_dokumendiAknad->avab(object) ? m_dokumendiAknad : nullptr;
    int versioon = 0;
    QWidget* window = nullptr;
    QString notFound;
    if (object == QLatin1String("PALGA_AK")) {
        // The link carries the card's number, while the window needs the id and version, so both
        // are looked up here. This runs even when no window is installed, so a wrong number is
        // still reported.
        const int id = otsija->FindPalgaAKHeadByNr(nr, palk->GetTransaction(), &versioon);
        if (id > 0 && aknad)
            window = aknad->palgaArvestKaart(id, versioon);
        else if (id <= 0)
            notFound = _("Ei leia palga arvestuskaarti nr %s");
    } else if (object == QLatin1String("PALGAORDER")) {
        const int id = otsija->FindPalgaOrderHeadByNr(nr, palk->GetTransaction(), &versioon);
        if (id > 0 && aknad)
            window = aknad->palgaOrder(id, versioon);
        else if (id <= 0)
            notFound = _("Ei leia palgaorderit nr %s");
    } else if (aknad) {
        // For a person card the key is already the card id and only the version is read. That read
        // goes through the document windows, so without them nothing is reported either.
        versioon = aknad->isikuKaardiVersioon(nr, palk->GetTransaction());
        if (versioon > 0)
            window = aknad->isikuKaart(nr, versioon);
        else
            notFound = _("Ei leia isikukaarti nr %s");
    }
    if (!notFound.isEmpty()) {
        // The number is put in after translation, so a translated text can place it anywhere. For
        // card 125 the untranslated message ends in "nr 125".
        getUserDialogs().Error(_("Viga:") + u' ' +
                               notFound.replace(QStringLiteral("%s"), QString::number(nr)));
        return;
    }
    // The main window comes forward only when a document was really opened.
    if (window)
        BringToFront();
}

// --- company -----------------------------------------------------------------------

bool TfmMainPalk::refusesCompany(const TfmValiFirma& chooser) const {
    // A company is refused only when the chooser reports 0 for its payroll use; every other value
    // passes.
    return chooser.PalgamooduliKasutus == 0;
}

void TfmMainPalk::companyShown() {
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    PerioodiParams.SetDefaults();
    AruandeParams.SetDefaults();
    // This only warns: the company stays open and the rest of the setup goes on.
    if (!dm.Flags().KasutaPalk)
        getUserDialogs().Warning(_("HOIATUS:") + u' ' +
                                 _("Firma '%s' palgamoodul ei ole sisse lülitatud!")
                                     .replace(QStringLiteral("%s"), dm.GetFirKood().trimmed()));
    // A company without the setting gets 0, which hides the import command.
    // mnuImpordiPPerAndmedClick() tests for the same value 1, so a new scheme must be added in
    // both places.
    ImpordiSkeem = dm.settings().GetSetupParamInt(QStringLiteral("PALK_TOOYHIKUTE_IMP_SKEEM"), 0);
    if (auto* import = findChild<QAction*>(QStringLiteral("mnuImpordiPPerAndmed")))
        import->setVisible(ImpordiSkeem == 1);
}

} // namespace zq::payroll
