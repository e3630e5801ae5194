// The seller of a received invoice as a partner of the company: found by
// its registry code, or picked or added by the user and then completed from
// the invoice, bank accounts included.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/iban.h"
#include "ledger/partners/partnerdata.h"
#include "posting/einvoice_imp/dmearveimp.h"

namespace zq::einvoice_imp {

using zq::util::EZQError;

namespace {

// The parts of an address joined with ", ", empty parts left out.
QString addressText(const zq::einvoice::IXMLAddressRecord& a) {
    QStringList parts;
    // The order here is the order in the text: a street, an empty second line and a city give
    // "street, city" with no doubled comma.
    for (const QString& p :
         {a->PostalAddress1(), a->PostalAddress2(), a->City(), a->PostalCode(), a->Country()})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral(", "));
}

// Drops spaces, no-break spaces, tabs and line ends wherever they stand, so "AB12 3456" becomes
// "AB123456" before it is compared with a search column.
QString withoutBlanks(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c != u' ' && c != QChar(0x00A0) && c != u'\t' && c != u'\r' && c != u'\n')
            out += c;
    return out;
}

// Gives a dataset its own handlers back whatever way the pick ends.
class LentHandlers {
public:
    // Takes copies of the handlers first, so the dataset's own can be replaced for a while and
    // still be called.
    explicit LentHandlers(zq::db::DataSet& ds)
        : m_ds(ds)
        , m_afterInsert(ds.afterInsert)
        , m_afterPost(ds.afterPost) {}
    ~LentHandlers() {
        m_ds.afterInsert = m_afterInsert;
        m_ds.afterPost = m_afterPost;
    }
    // A second object would put the handlers back once more, at a time of its own.
    LentHandlers(const LentHandlers&) = delete;
    LentHandlers& operator=(const LentHandlers&) = delete;
    const zq::db::DataSet::Handler& afterInsert() const { return m_afterInsert; }
    const zq::db::DataSet::Handler& afterPost() const { return m_afterPost; }

private:
    zq::db::DataSet& m_ds;
    zq::db::DataSet::Handler m_afterInsert, m_afterPost;
};

} // namespace

// Returns the partner's id, or 0 when none was found or picked. The registry code is tried first
// and needs no user; only when it gives nothing is the user asked, with the seller's name as the
// start.
int TdmEArveImp::FindSellerPartner(const zq::einvoice::IXMLInvoice& invoice) {
    const auto seller = invoice->InvoiceParties()->SellerParty();
    const QString regNr = seller->RegNumber();
    // An invoice without a seller code names no partner: a partner stored
    // without a code is not the seller.
    if (!regNr.isEmpty()) {
        zq::db::Query q(trImport(),
                        QStringLiteral("SELECT PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND REGNR = :REGNR"));
        q.setParam(QStringLiteral("REGNR"), regNr);
        q.open();
        if (q.next())
            return q.value(0).toInt();
    }
    // Without these services nobody can be asked, so the row stays without a partner.
    if (!m_services.partners || !m_services.sellerLookups)
        return 0;
    zq::db::QueryDataSet& ds = m_services.partners->quPartner();
    // Kept in a member because the two handlers below, and the methods they call, read the seller
    // from it.
    m_seller = invoice;
    // Cleared first, so that a nonzero value later means a partner was added during this very
    // pick.
    NewPartnerId = 0;
    int result = 0;
    {
        LentHandlers kept(ds);
        // The dataset's own handler runs first, so the invoice's values are written over whatever
        // it sets. The new id is noted after that.
        ds.afterInsert = [this, &kept](zq::db::DataSet& d) {
            if (kept.afterInsert())
                kept.afterInsert()(d);
            FillPartnerFromSeller(d, true);
            NewPartnerId = d.value(QStringLiteral("PART_ID")).toInt();
        };
        // Bank accounts wait until the partner itself has been posted. The id is compared so that
        // posting another partner during the pick adds nothing to it.
        ds.afterPost = [this, &kept](zq::db::DataSet& d) {
            if (kept.afterPost())
                kept.afterPost()(d);
            if (NewPartnerId != 0 && d.value(QStringLiteral("PART_ID")).toInt() == NewPartnerId)
                AddSellerBankAccounts(true);
        };
        const QString picked = m_services.sellerLookups->pickPartner(seller->Name()).trimmed();
        // Leaving here still gives the dataset its handlers back.
        if (picked.isEmpty())
            return 0;
        result = picked.toInt();
        // A partner added in this pick was filled in when it was inserted; only an existing one
        // has to be completed now. A picked text that is no number becomes 0 and ends as no
        // partner.
        if (result != NewPartnerId) {
            if (!ds.isActive())
                ds.open();
            // The dataset may already stand on the picked partner, so it is searched only when it
            // does not.
            if (ds.value(QStringLiteral("PART_ID")).toInt() != result &&
                !ds.locate(QStringLiteral("PART_ID"), result))
                throw EZQError(QStringLiteral("Partnerit %1 ei leitud").arg(result));
            // Codes are compared only when both sides have one. A partner without a code is
            // accepted and gets the seller's code in the next step.
            const QString partnerRegNr = ds.value(QStringLiteral("REGNR")).toString();
            if (!partnerRegNr.isEmpty() && !regNr.isEmpty() && partnerRegNr != regNr)
                throw EZQError(QStringLiteral("Vale partner, reg.number erineb"));
            FillPartnerFromSeller(ds, false);
        }
    }
    return result;
}

// Serves two cases. A new partner is filled while it is being inserted and is left for the user to
// finish; an existing one is edited, posted and given its bank accounts here.
void TdmEArveImp::FillPartnerFromSeller(zq::db::DataSet& partner, bool newPartner) {
    if (!m_seller)
        return;
    const auto seller = m_seller->InvoiceParties()->SellerParty();
    const auto contact = seller->ContactData();
    bool edited = false;
    // A new partner gets every value; an existing one only what it lacks.
    auto put = [&](const char* field, const QString& value, bool always = false) {
        const QString name = QString::fromLatin1(field);
        if (value.isEmpty() && !always)
            return;
        if (!newPartner) {
            if (!partner.value(name).toString().trimmed().isEmpty())
                return;
            // Editing starts with the first field that is really missing, so a complete partner is
            // never touched. If the dataset was already being edited, edited stays false and
            // posting is left to whoever began it.
            if (partner.state() == zq::db::DataSetState::Browse) {
                partner.edit();
                edited = true;
            }
        }
        partner.setValue(name, value);
    };
    // The name goes only to a new partner; an existing one keeps its own.
    if (newPartner)
        put("NIMI", seller->Name(), true);
    // For a new partner the code is written even when empty, for an existing one only when the
    // invoice gives it.
    put("REGNR", seller->RegNumber(), newPartner);
    put("KMREGNR", seller->VATRegNumber());
    put("TEL", contact->PhoneNumber());
    put("E_POST", contact->E_mailAddress());
    put("AADR", addressText(contact->LegalAddress()));
    put("POSTAADR", addressText(contact->MailAddress()));
    // The new partner is not posted yet; its accounts follow from the handler that runs after the
    // post.
    if (newPartner)
        return;
    if (edited)
        partner.post();
    AddSellerBankAccounts(false);
    // Committed after the accounts, so the completed fields and the accounts go in together.
    if (edited)
        if (zq::db::Transaction* tr = m_services.partners->quPartner().transaction())
            tr->commitRetaining();
}

// Tries the BIC, then the IBAN, then the user's pick by bank name, and stops at the first id above
// 0. The user is asked only when neither code led to a bank.
int TdmEArveImp::bankOf(const QString& bic, const QString& iban, const QString& bankName) {
    int bank = 0;
    if (!bic.isEmpty() && m_services.sellerLookups)
        bank = m_services.sellerLookups->findBankByBic(bic);
    if (bank <= 0 && !iban.isEmpty() && m_services.partners)
        bank = m_services.partners->FindPankByIban(iban, nullptr);
    // An empty pick becomes 0, and the caller then skips the account.
    if (bank <= 0 && !bankName.isEmpty() && m_services.sellerLookups)
        bank = m_services.sellerLookups->pickBank(bankName).trimmed().toInt();
    return bank;
}

void TdmEArveImp::AddSellerBankAccounts(bool newPartner) {
    if (!m_seller || !m_services.partners)
        return;
    zq::db::QueryDataSet& accounts = m_services.partners->quPartnPangaKontod();
    const auto list = m_seller->InvoiceParties()->SellerParty()->AccountInfo();
    for (int i = 0; i < list->Count(); ++i) {
        const auto info = list->Items(i);
        const QString iban = info->IBAN();
        // An account cannot be stored or searched without its bank, so one with no bank is passed
        // over and the rest go on.
        const int bank = bankOf(info->BIC(), iban, info->BankName());
        if (bank <= 0)
            continue;
        // A missing account number is derived from the IBAN only when the IBAN is valid and of the
        // home country. Otherwise the number stays empty and the IBAN stands alone.
        QString number = info->AccountNumber();
        if (number.isEmpty() && iban.size() > 2 &&
            iban.left(2) == zq::maindata::TdmMainData::GetKoduRiigiKood() && zq::util::IsValidIban(iban))
            number = zq::util::IbanToBban(iban);
        if (!accounts.isActive())
            accounts.open();
        // For an existing partner a row is written only when something changes. For a new one
        // nothing is searched, so each account is added.
        bool write = newPartner;
        bool found = false;
        if (!newPartner) {
            // The IBAN is the first key, always together with the bank, and is compared without
            // blanks.
            if (!iban.isEmpty())
                found = accounts.locate(QStringLiteral("PANK_ID;IBAN_IMP"),
                                        QVariantList{bank, withoutBlanks(iban)});
            // A number that merely repeats the IBAN is not searched for again.
            if (!found && !number.isEmpty() && number != iban)
                found = accounts.locate(QStringLiteral("PANK_ID;PKONTO_NR_IMP"),
                                        QVariantList{bank, withoutBlanks(number)});
            // An account matched by its number but stored without an IBAN gets the one from the
            // invoice. An account that has an IBAN already is left as it is.
            if (found && !iban.isEmpty() &&
                accounts.value(QStringLiteral("IBAN")).toString().trimmed().isEmpty()) {
                accounts.edit();
                write = true;
            }
        }
        if (!found) {
            accounts.append();
            accounts.setValue(QStringLiteral("PANK_ID"), bank);
            if (!number.isEmpty())
                accounts.setValue(QStringLiteral("PKONTO_NR"), number);
            write = true;
        }
        // The dataset is not in edit or insert state here, so there is nothing to set or post.
        if (!write)
            continue;
        if (!iban.isEmpty())
            accounts.setValue(QStringLiteral("IBAN"), iban);
        accounts.post();
    }
}

} // namespace zq::einvoice_imp
