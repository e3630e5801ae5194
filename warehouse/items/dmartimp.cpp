// The item import's run: the file chosen, read and staged, then written.
#include "warehouse/items/dmartimp.h"

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/items/dmartimp_impl.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::warehouse {

int TArtImportDefaults::ArtKmsEriFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EZQError(_("'%1' ei ole korrektne täisarv").arg(text));
    return v;
}

TArtImpDbLookups::TArtImpDbLookups(zq::db::Transaction& tr)
    : quGetLisaOmTyyp(tr,
                      QStringLiteral("SELECT FIRST 1 T.ART_VAR_TYYP_ID, T.ART_VAR_TYPE FROM ART_VAR_TYYBID T "
                                     "WHERE T.EXT_ART_VAR_TYYP_ID = :EXT "
                                     "OR T.ART_VAR_TYYP_NIMI = CAST(:NIMI AS VARCHAR(500)) "
                                     "ORDER BY CASE WHEN T.EXT_ART_VAR_TYYP_ID = :EXT THEN 0 ELSE 1 END, "
                                     "T.ART_VAR_TYYP_ID"))
    , quGetArtVarVar(tr, QStringLiteral("SELECT FIRST 1 V.ART_VAR_VAR_ID FROM ART_VAR_VAR V "
                                        "WHERE V.ART_VAR_TYYP_ID = :TYYP AND "
                                        "(V.ART_VAR_VAR_VALUE_0 = CAST(:VAARTUS AS VARCHAR(500)) "
                                        "OR V.EXT_ART_VAR_VAR_ID = :EXT) "
                                        "ORDER BY CASE WHEN V.ART_VAR_VAR_VALUE_0 = CAST(:VAARTUS AS "
                                        "VARCHAR(500)) THEN 0 ELSE 1 END, V.ART_VAR_VAR_ID")) {}

std::optional<TArtImpPropertyType> TArtImpDbLookups::FindPropertyType(const QString& name) {
    if (const auto it = m_types.constFind(name); it != m_types.cend())
        return *it;
    quGetLisaOmTyyp.setParam(QStringLiteral("EXT"), name.left(20));
    quGetLisaOmTyyp.setParam(QStringLiteral("NIMI"), name);
    quGetLisaOmTyyp.open();
    std::optional<TArtImpPropertyType> found;
    if (quGetLisaOmTyyp.next())
        found = TArtImpPropertyType{quGetLisaOmTyyp.value(0).toInt(), quGetLisaOmTyyp.value(1).toInt()};
    quGetLisaOmTyyp.close();
    m_types.insert(name, found);
    return found;
}

std::optional<int> TArtImpDbLookups::FindChoice(int typeId, const QString& value) {
    quGetArtVarVar.setParam(QStringLiteral("TYYP"), typeId);
    quGetArtVarVar.setParam(QStringLiteral("VAARTUS"), value);
    quGetArtVarVar.setParam(QStringLiteral("EXT"), value.left(20));
    quGetArtVarVar.open();
    std::optional<int> found;
    if (quGetArtVarVar.next())
        found = quGetArtVarVar.value(0).toInt();
    quGetArtVarVar.close();
    return found;
}

TdmArtImp::TdmArtImp(ledger::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : QObject(owner)
    , m_ladu(dmLaduMainData)
    , m_reader(std::make_unique<zq::ui::TEHTextFileImp>(this)) {
    setObjectName(QStringLiteral("dmArtImp"));
    m_reader->setObjectName(QStringLiteral("tiImportija"));
    m_tr = std::make_unique<zq::db::Transaction>(m_ladu.MainData().GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait());
}

TdmArtImp::~TdmArtImp() {
    // The transaction rolls back whatever a failed run left open.
    m_stagingOpen = false;
    m_staged.clear();
    if (m_reader)
        m_reader->SetIsActive(false);
    try {
        if (m_tr && m_tr->isActive())
            m_tr->rollback();
    } catch (const std::exception&) {
        // Nothing is left to undo when the rollback itself fails: the
        // attachment ends the transaction.
    }
}

QString TdmArtImp::Title() {
    return _("Artiklite import");
}

void TdmArtImp::setFileChooser(FileChooser chooser) {
    m_chooseFile = std::move(chooser);
}

void TdmArtImp::setSetupDialog(SetupDialog dialog) {
    m_setupDialog = std::move(dialog);
}

void TdmArtImp::SetImportDefaults(const TArtImportDefaults& defaults) {
    m_defaults = defaults;
}

bool TdmArtImp::ChooseImportFile() {
    if (!m_chooseFile)
        return false;
    const QString fileName = m_chooseFile(QStringLiteral("*.txt;*.csv|*.txt;*.csv|*.*|*.*"));
    if (fileName.isEmpty())
        return false;
    zq::ui::TEHTextFileImp& r = *m_reader;
    r.SetIsActive(false);
    r.SetFromClipboard(false);
    r.SetFileName(fileName);
    r.SetFieldSeparator(QLatin1Char('@'));
    r.setStringSeparator(QLatin1Char('"'));
    r.SetLFO(zq::ui::TLineEndTypes::LineEndRN);
    r.SetHasHeaderRow(true);
    r.SetStartFromRow(1);
    r.SetAutoAnalyse(false);
    r.DialogTitle.clear();
    if (m_setupDialog && !m_setupDialog(r))
        return false;
    return true;
}

void TdmArtImp::ImportItems(QStringList& errors, int& added, int& updated) {
    added = updated = m_added = m_updated = 0;
    if (!ChooseImportFile())
        return;
    zq::util::TMyHourGlass wait;
    zq::ui::TEHTextFileImp& r = *m_reader;
    struct CloseReader {
        zq::ui::TEHTextFileImp& r;
        ~CloseReader() { r.SetIsActive(false); }
    } closeReader{r};

    m_stagingOpen = false;
    m_staged.clear();
    m_stagingOpen = true;
    // The reader's setup may have changed the start row; the import always
    // reads from the header on line 1.
    r.SetIsActive(false);
    r.SetStartFromRow(1);
    r.SetHasHeaderRow(true);
    r.SetIsActive(true);

    std::vector<TArtImpItem> staged;
    try {
        m_tr->ensureStarted();
        checkDefaults();
        TArtImpDbLookups lookups(*m_tr);
        const TArtImpColumnMap map = BuildArtImpColumnMap(r, lookups);
        StageArtImpRows(r, map, lookups, staged, errors);
        m_partColumns = {map.pos(TArtImpCol::PART_ART_ID) >= 0, map.pos(TArtImpCol::PART_ART_EAN) >= 0,
                         map.pos(TArtImpCol::PART_ART_TARNEAEG) >= 0};
    } catch (...) {
        // Only look-ups ran: the dialog stays for another try with no
        // transaction left open.
        if (m_tr->isActive())
            m_tr->rollback();
        throw;
    }
    m_staged = std::move(staged);
    // A header without data lines writes nothing; lines that were all
    // rejected leave nothing to write either.
    if (!m_staged.empty())
        WriteStagedItems(errors);
    added = m_added;
    updated = m_updated;
}

// A default that the register does not know would fail every new item
// alike: the run ends before anything is written.
void TdmArtImp::checkDefaults() {
    const QString km = m_defaults.VaikimisiKmKood.trimmed();
    if (!km.isEmpty() &&
        zq::db::selectValue(*m_tr, QStringLiteral("SELECT FIRST 1 1 FROM KM_MAARAD WHERE KOOD = :K"),
                            {{QStringLiteral("K"), km}})
            .isNull())
        throw EZQError(_("Vaikimisi KM koodi '%1' ei leitud").arg(km));
}

void TdmArtImp::WriteStagedItems(QStringList& errors) {
    if (!m_stagingOpen) {
        errors.append(_("Vahetabel ei ole avatud"));
        return;
    }
    m_added = m_updated = 0;
    if (m_tr->isActive())
        m_tr->rollback();
    m_importTime = QDateTime::currentDateTime();
    // Each phase runs in a transaction of its own, which sees what the phase
    // before kept; within a phase each item is kept or undone on its own.
    writeItems(errors);
    writeFiles(errors);
    writeLinks(errors);
}

} // namespace zq::warehouse
