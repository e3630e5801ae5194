/*
 * Turns the rows of a partner source into found or created partners and words the outcome for the
 * user. The header is resolved to column indexes once; a row then passes trimming, the required
 * fields, the country lookup and the code checks before ladu.FindOrCreatePartner gets it. Refusals
 * and cancelling are both thrown as EZQError and so leave by one path: the progress display closes
 * in its destructor, the transaction is rolled back, and the line number is put before the
 * message.
 */
#include "ledger/ladumaindata/partnerimport.h"

#include "core/db/transaction.h"
#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger {

using zq::util::_;
using zq::util::EZQError;

QString TPartnerImportResult::message() const {
    QString text = QStringLiteral("Parterite import: lisatud ") + QString::number(lisatud) +
                   QStringLiteral(" partnerit");
    if (olemas > 0)
        text += QStringLiteral(", juba olemas ") + QString::number(olemas) + QStringLiteral(" partnerit");
    return text;
}

namespace {

QString quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

// Refuses text that is not a decimal integer within int range, so "1.0" and an overflowing number
// both raise. The callers skip empty text first, which leaves the field's default in place.
int wholeNumber(const QString& t) {
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EZQError(quoted(t) + _(" ei ole täisarv"));
    return v;
}

// An Estonian partner's codes carry check digits: a mistyped one is refused
// rather than stored on a new partner or used to match one.
void checkCodes(const TPartnerImportRow& row) {
    if (row.riigiKood.compare(QStringLiteral("EE"), Qt::CaseInsensitive) != 0)
        return;
    if (!row.regNr.isEmpty()) {
        const bool isik = zq::util::IsValidIsikukood(row.regNr);
        const bool firma = zq::util::IsValidEeRegistryCode(row.regNr);
        // Type 1 needs a personal code, type 2 takes either kind, and other values need a registry
        // code. A row without ISIKU_TYYP has type 0, so a personal code that is not also a valid
        // registry code is refused there.
        if (row.isikuTyyp == 1 && !isik)
            throw EZQError(_("Vigane isikukood ") + quoted(row.regNr));
        if (row.isikuTyyp != 1 && !firma && !(row.isikuTyyp == 2 && isik))
            throw EZQError(_("Vigane registrikood ") + quoted(row.regNr));
    }
    if (!row.kmRegNr.isEmpty() && !zq::util::IsValidEeVatNumber(row.kmRegNr))
        throw EZQError(_("Vigane KMKR number ") + quoted(row.kmRegNr));
}

// The wait cursor and the progress for the import's length.
class TImportProgress {
public:
    TImportProgress()
        : d(zq::util::getUserDialogs())
        , cursor(d.screenCursor()) {
        d.setScreenCursor(zq::util::CursorShape::SqlWait);
        d.ProgressStart(_("Partnerite import"), 100);
    }
    ~TImportProgress() {
        d.ProgressFinish();
        d.setScreenCursor(cursor);
    }
    // The dialog takes increments, not positions: with 40 shown, 45 sends a step of 5, and a
    // repeated or lower percentage sends nothing. Cancelling is still tested on such calls.
    void to(int percent) {
        if (percent > shown) {
            d.progressStep(percent - shown);
            shown = percent;
        }
        if (d.progressCancelled())
            throw EZQError(_("Import katkestati"));
    }

private:
    // Must stay declared before cursor, which is initialised through it.
    zq::util::UserDialogs& d;
    zq::util::CursorShape cursor;
    int shown = 0;
};

} // namespace

// m_header has to be declared before the indexes, because required() and optional() search it
// while the members are being initialised.
TPartnerImportColumns::TPartnerImportColumns(const TPartnerImportSource& source)
    : r(source)
    , m_header(source.header())
    , m_nimi(required("NIMI"))
    , m_riik(required("RIIGI_KOOD"))
    , m_regNr(optional("REGNR"))
    , m_isikuTyyp(optional("ISIKU_TYYP"))
    , m_kmRegNr(optional("KMREGNR"))
    , m_extPartId(optional("EXT_PART_ID"))
    , m_aadr(optional("AADR"))
    , m_ePost(optional("E_POST"))
    , m_klient(optional("KLIENT"))
    , m_tarnija(optional("TARNIJA")) {}

int TPartnerImportColumns::required(const char* name) const {
    const int index = optional(name);
    if (index < 0)
        throw EZQError(QStringLiteral("Field '") + QString::fromLatin1(name) + QStringLiteral("' not found"));
    return index;
}

// Returns -1 for an absent column. The loop runs on after a match so that a second column of the
// same name is noticed.
int TPartnerImportColumns::optional(const char* name) const {
    const QString n = QString::fromLatin1(name);
    int found = -1;
    for (int i = 0; i < m_header.size(); ++i) {
        if (m_header.at(i).trimmed().compare(n, Qt::CaseInsensitive) != 0)
            continue;
        // Two columns of one field: which one holds the value is unclear.
        if (found >= 0)
            throw EZQError(_("Veerg ") + quoted(n) + _(" on failis mitu korda"));
        found = i;
    }
    return found;
}

// An absent column reads as an empty cell, so read() needs no separate case for it.
QString TPartnerImportColumns::text(int index) const {
    return index < 0 ? QString() : r.text(index).trimmed();
}

bool TPartnerImportColumns::blankRow() const {
    return r.rowText().trimmed().isEmpty();
}

TPartnerImportRow
TPartnerImportColumns::read(const std::function<bool(const QString& riigiKood)>& knownCountry) const {
    TPartnerImportRow row;
    row.nimi = text(m_nimi);
    if (row.nimi.isEmpty())
        throw EZQError(_("Partneri nimi on kohustuslik"));
    row.regNr = text(m_regNr);
    row.riigiKood = text(m_riik);
    if (row.riigiKood.isEmpty())
        throw EZQError(_("Partneri riik on kohustuslik"));
    if (!knownCountry(row.riigiKood))
        throw EZQError(_("Tundmatu riigikood ") + quoted(row.riigiKood));
    if (const QString t = text(m_isikuTyyp); !t.isEmpty())
        row.isikuTyyp = wholeNumber(t);
    row.kmRegNr = text(m_kmRegNr);
    row.extPartId = text(m_extPartId);
    row.aadr = text(m_aadr);
    row.ePost = text(m_ePost);
    if (const QString t = text(m_klient); !t.isEmpty())
        row.klient = wholeNumber(t);
    if (const QString t = text(m_tarnija); !t.isEmpty())
        row.hankija = wholeNumber(t);
    // Comes last because the check depends on the country and the person type read above.
    checkCodes(row);
    return row;
}

TPartnerImportResult ImportPartnerRows(TdmLaduMainData& ladu, TPartnerImportSource& source) {
    TPartnerImportResult result;
    zq::db::Transaction& tr = ladu.trPartImport();
    // Zero means that no row is being handled, so a refusal of the header gets no "Rida" prefix.
    int line = 0;
    try {
        TImportProgress progress;
        const TPartnerImportColumns rows(source);
        zq::ledger::TdmZQMainData& dm = ladu.MainData();
        const auto knownCountry = [&dm](const QString& riik) { return !dm.GetRiigiNimi(riik, 0).isEmpty(); };
        tr.ensureStarted();
        line = source.firstRowLine();
        for (bool more = source.firstRow(); more; more = source.nextRow(), ++line) {
            progress.to(source.percentRead());
            if (rows.blankRow())
                continue;
            const TPartnerImportRow row = rows.read(knownCountry);
            bool created = false;
            ladu.FindOrCreatePartner(row.nimi, row.regNr, &created, false, tr, row.hankija, row.klient,
                                     row.ePost, row.aadr, row.extPartId, row.kmRegNr, row.isikuTyyp,
                                     row.riigiKood);
            ++(created ? result.lisatud : result.olemas);
        }
        // Cleared before the commit, so that a failing commit is not blamed on the last row.
        line = 0;
        if (tr.isActive())
            tr.commit();
    } catch (const EZQError& e) {
        // The progress object was destroyed on leaving the try block, so the old cursor is back
        // before the rollback starts.
        if (tr.isActive())
            tr.rollback();
        if (line > 0)
            throw EZQError(_("Rida ") + QString::number(line) + QStringLiteral(": ") + e.message(),
                           e.detail());
        throw;
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
    return result;
}

} // namespace zq::ledger
