/*
 * Turns the open datasets of one stock document into one invoice element of an e-invoice document.
 * KoostaEArve builds an InvoiceContext, which works out the shared values once (sign, numbers,
 * accounts, VAT number, sums), and then passes it to the writers of the parties, information,
 * sums, rows and payment. The order of these calls is the order of the elements, because the
 * binding appends an element when it is first reached. For the same reason the writers here test a
 * value before they touch an optional element. Mandatory data that is absent or does not fit
 * raises EZQError.
 */
#include "posting/einvoice/earvekoostaja.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/user_dialogs.h"
#include "posting/einvoice/earvekoostaja_context.h"
#include "posting/print/fmldokprinterdata.h"
#include "ui/framework/xml_values.h"

#include <functional>

namespace zq::einvoice {

using zq::db::DataSet;
using zq::util::AppendWithSeparator;
using zq::util::EZQError;

namespace detail {

// False also when the cursor has run past the last row, which the emptiness test alone would not
// show.
bool hasRow(DataSet& ds) {
    return ds.isActive() && !ds.isEmpty() && !ds.eof();
}

// A closed dataset, an empty one and an absent column all go to RequireSelected; when that
// returns, the value is null. The readers below turn null into an empty text or 0, so a caller
// that must tell null from 0 has to ask isMissing first.
QVariant valueOf(DataSet& ds, const char* field) {
    const zq::db::Field* f = ds.isActive() && !ds.isEmpty() ? ds.findField(QLatin1String(field)) : nullptr;
    if (f)
        return f->value();
    RequireSelected(ds, field);
    return {};
}

QString textOf(DataSet& ds, const char* field) {
    return valueOf(ds, field).toString();
}

bool isMissing(DataSet& ds, const char* field) {
    return valueOf(ds, field).isNull();
}

// Null and values that do not convert both become 0.
zq::Decimal decimalOf(DataSet& ds, const char* field) {
    return zq::Decimal::fromVariant(valueOf(ds, field)).value_or(zq::Decimal());
}

int intOf(DataSet& ds, const char* field) {
    return valueOf(ds, field).toInt();
}

// Looks a column up once and keeps the field pointer, which spares the search on each row of a
// loop. The value itself is read through the pointer every time, so moving the cursor is noticed.
// The dataset must keep its field objects for as long as this reader is used.
QVariant FieldsOf::value(const char* field) {
    if (!m_ds.isActive() || m_ds.isEmpty()) {
        RequireSelected(m_ds, field);
        return {};
    }
    for (const auto& [name, f] : m_fields)
        if (name == field)
            return f ? f->value() : QVariant();
    const zq::db::Field* f = m_ds.findField(QLatin1String(field));
    if (!f)
        RequireSelected(m_ds, field);
    // An absent column is remembered too, as a null pointer, so RequireSelected is asked about it
    // only the first time.
    m_fields.emplace_back(field, f);
    return f ? f->value() : QVariant();
}

QVariant valueOf(FieldsOf& ds, const char* field) {
    return ds.value(field);
}

QString textOf(FieldsOf& ds, const char* field) {
    return ds.value(field).toString();
}

bool isMissing(FieldsOf& ds, const char* field) {
    return ds.value(field).isNull();
}

zq::Decimal decimalOf(FieldsOf& ds, const char* field) {
    return zq::Decimal::fromVariant(ds.value(field)).value_or(zq::Decimal());
}

int intOf(FieldsOf& ds, const char* field) {
    return ds.value(field).toInt();
}

// Formatted with the same arguments as the footer's total in SaadaEArveFail, so the sums of an
// invoice and of the file have one form.
QString xmlAmount(const zq::Decimal& value) {
    return zq::ui::DecimalToXmlStr(value, 2, false);
}

QString xmlRowAmount(const zq::Decimal& value) {
    return zq::ui::DecimalToXmlStr(value, 4, false);
}

} // namespace detail

using namespace detail;

namespace {

// Starts with the closing quote of the address; the lead texts passed to putAddress end with the
// opening one.
const char* const kNotFitting = "' ei ole e-arve jaoks sobival kujul (aadressiosad ei eristu)";

// The parts of one address of a dataset: from its parsed columns (prefix
// AADR, POSTAADR or ARVE_POSTAADR) when they are marked parsed, else split
// from its text.
EInvoiceAddress addressParts(DataSet& ds, const char* textField, const char* prefix, bool partsRequired) {
    EInvoiceAddress a;
    const QByteArray p(prefix ? prefix : "");
    auto col = [&](const char* suffix) { return textOf(ds, QByteArray(p + suffix).constData()); };
    // Without a prefix, as for the own company, the parsed columns are not consulted and the text
    // is split. A null flag reads as 0 and has the same effect.
    if (prefix && intOf(ds, QByteArray(p + "_PARSED_OK").constData()) >= 1) {
        const QString county = col("_COUNTY");
        const QString cityColumn = col("_CITY");
        // A filled county takes the place of the city, and the city column moves to the second
        // line. County "Harjumaa", city "Tallinn" and second part "Korter 5" give city "Harjumaa"
        // and second line "Korter 5, Tallinn".
        a.city = county.isEmpty() ? cityColumn : county;
        a.street = col("_1");
        QString second = col("_2");
        // The street is mandatory in fits, so a lone second part is moved up instead of losing the
        // whole address.
        if (a.street.isEmpty()) {
            a.street = second;
            second.clear();
        }
        a.secondLine =
            county.isEmpty() ? second : AppendWithSeparator(second, cityColumn, QStringLiteral(", "));
        a.postalCode = col("_POSTALCODE");
    } else {
        a = SplitAddress(textOf(ds, textField));
    }
    // When loose addresses are allowed, a street without a city is made to pass fits. Street "Pikk
    // 1" with postal code "10123" gets city "10123" and no postal code, so the code is not written
    // twice; without a postal code the city becomes a single space, which counts as filled because
    // fits does not trim.
    if (!partsRequired && !a.street.isEmpty() && a.city.isEmpty()) {
        a.city = a.postalCode.isEmpty() ? QStringLiteral(" ") : a.postalCode;
        a.postalCode.clear();
    }
    return a;
}

// These two are the parts that writeAddress sets without a test, so it must be called only with an
// address that passed here.
bool fits(const EInvoiceAddress& a) {
    return !a.street.isEmpty() && !a.city.isEmpty();
}

// country: the party's country code, written last as the format orders it;
// empty leaves it out (the own company's addresses carry none).
void writeAddress(const IXMLAddressRecord& record, const EInvoiceAddress& a, const QString& country) {
    record->Set_PostalAddress1(a.street);
    if (!a.secondLine.isEmpty())
        record->Set_PostalAddress2(a.secondLine);
    record->Set_City(a.city);
    if (!a.postalCode.isEmpty())
        record->Set_PostalCode(a.postalCode);
    if (!country.isEmpty())
        record->Set_Country(country);
}

enum class AddressKind { Legal, Mail };

// Writes the address when it fits; one that does not fit is an error with
// the lead text when required, else left out. True when written.
// The contact record is reached only when an address is written, so that a
// party without contact data and addresses gets no empty element.
using ContactOf = std::function<IXMLContactDataRecord()>;

// An empty text returns false even when the address is required, before the parsed columns are
// looked at. Whether a party may go without any address is therefore for the caller to judge from
// the results of its two calls.
bool putAddress(InvoiceContext& c, const ContactOf& contact, AddressKind kind, DataSet& ds,
                const char* textField, const char* prefix, bool required, const char* lead,
                const QString& country = {}) {
    const QString text = textOf(ds, textField);
    if (text.isEmpty())
        return false;
    const EInvoiceAddress parts = addressParts(ds, textField, prefix, c.options.addressPartsRequired);
    if (!fits(parts)) {
        if (required)
            throw EZQError(QString::fromUtf8(lead) + text + QLatin1String(kNotFitting));
        return false;
    }
    // Only the chosen address is reached, since merely asking for the other would append it empty.
    writeAddress(kind == AddressKind::Legal ? contact()->LegalAddress() : contact()->MailAddress(), parts,
                 country);
    return true;
}

struct ContactValues {
    QString name, phone, fax, email;
};

// The document's contact person, when the head names one (and, for a
// place of business, belongs to that place).
void fromContactPerson(InvoiceContext& c, ContactValues& v, bool ofPlace) {
    // Leaves the values empty when there is no suitable person, and the caller then fills each gap
    // from the partner or the place. Fax is not taken from the person at all.
    if (isMissing(c.head, "ISIK_ID"))
        return;
    // Opened on first need, so a document without a contact person does not run this query.
    if (!c.contacts.isActive())
        c.contacts.open();
    if (!hasRow(c.contacts))
        return;
    // The delivery party accepts only a person of the very place on the head; the buyer takes the
    // person whatever the place.
    if (ofPlace && valueOf(c.contacts, "PART_KOHT_ID") != valueOf(c.head, "PART_KOHT_ID"))
        return;
    v.name = textOf(c.contacts, "KOGUNIMI").trimmed();
    v.email = textOf(c.contacts, "E_POST").trimmed();
    v.phone = textOf(c.contacts, "TEL").trimmed();
    if (v.phone.isEmpty())
        v.phone = textOf(c.contacts, "TEL2").trimmed();
}

// The order of the list is the order of preference; a field of blanks counts as empty.
QString firstNonEmpty(DataSet& ds, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        if (const QString t = textOf(ds, f).trimmed(); !t.isEmpty())
            return t;
    return {};
}

QString joinedName(DataSet& ds, const char* first, const char* last) {
    return AppendWithSeparator(textOf(ds, first).trimmed(), textOf(ds, last).trimmed(), QStringLiteral(" "));
}

void writeContactValues(const IXMLBillPartyRecord& party, const ContactValues& v) {
    // Must return before ContactData is called, because that call alone would add an empty contact
    // element.
    if (v.name.isEmpty() && v.phone.isEmpty() && v.fax.isEmpty() && v.email.isEmpty())
        return;
    const IXMLContactDataRecord contact = party->ContactData();
    // Name, phone, fax and e-mail are set before the caller adds addresses, which keeps the
    // addresses behind them in the element.
    if (!v.name.isEmpty())
        contact->Set_ContactName(v.name);
    if (!v.phone.isEmpty())
        contact->Set_PhoneNumber(v.phone);
    if (!v.fax.isEmpty())
        contact->Set_FaxNumber(v.fax);
    if (!v.email.isEmpty())
        contact->Set_E_mailAddress(v.email);
}

void writeSeller(InvoiceContext& c, const IXMLSellerPartyRecord& seller) {
    seller->Set_Name(textOf(c.own, "FIR_KOGUNIMI"));
    seller->Set_RegNumber(textOf(c.own, "REGNR"));
    if (c.withVat)
        seller->Set_VATRegNumber(c.sellerVatNumber);
    // Can be reached without a test here: the seller needs at least one address, so the element
    // either gets content or the whole invoice fails.
    const IXMLContactDataRecord contact = seller->ContactData();
    // Trimmed after joining, so that a missing first or last name leaves no stray space.
    const QString author =
        QString(textOf(c.author, "EESNIMI") + QStringLiteral(" ") + textOf(c.author, "PERENIMI")).trimmed();
    if (!author.isEmpty())
        contact->Set_ContactName(author);
    // Pairs each column with the setter of its element; the order of the pairs is the order in
    // which the elements are written. The test ignores blanks, but the value is written untrimmed.
    for (const auto& [field, setter] : {std::pair{"TELEFON", &TXMLContactDataRecord::Set_PhoneNumber},
                                        std::pair{"FAX", &TXMLContactDataRecord::Set_FaxNumber},
                                        std::pair{"EPOST", &TXMLContactDataRecord::Set_E_mailAddress}})
        if (const QString t = textOf(c.own, field); !t.trimmed().isEmpty())
            ((*contact).*setter)(t);
    const char* lead = "Oma firma aadress '";
    const ContactOf of = [&contact] { return contact; };
    // Both calls are made before the check, so each address that is filled in gets written. One of
    // the two is enough, but a filled one that does not fit raises even when the other is good.
    const bool legal = putAddress(c, of, AddressKind::Legal, c.own, "AADR", nullptr, true, lead);
    const bool mail = putAddress(c, of, AddressKind::Mail, c.own, "POSTAADR", nullptr, true, lead);
    if (!legal && !mail)
        throw EZQError(QStringLiteral("Kohustuslik täita: oma firma aadress"));
}

void writeOwnAccounts(InvoiceContext& c, const IXMLSellerPartyRecord& seller) {
    if (!c.ownAccounts.isActive())
        return;
    // Lists every own account in the dataset and leaves the cursor at the end. The account chosen
    // for this invoice was read in the InvoiceContext constructor, so later writers must use the
    // context's values and not the current row.
    for (c.ownAccounts.first(); !c.ownAccounts.eof(); c.ownAccounts.next()) {
        const IXMLAccountDataRecord account = seller->AccountInfo()->Add();
        const bool noIban = isMissing(c.ownAccounts, "IBAN");
        const QString iban = zq::util::RemoveWhitespace(textOf(c.ownAccounts, "IBAN"));
        // An IBAN serves as account number and as IBAN, with its spaces removed: "EE12 3456"
        // becomes "EE123456". With a null IBAN the account number comes from KONTO_NR and no IBAN
        // is written.
        account->Set_AccountNumber(noIban ? zq::util::RemoveWhitespace(textOf(c.ownAccounts, "KONTO_NR"))
                                          : iban);
        if (!noIban)
            account->Set_IBAN(iban);
        if (!isMissing(c.ownAccounts, "BIC"))
            account->Set_BIC(textOf(c.ownAccounts, "BIC"));
        account->Set_BankName(textOf(c.ownAccounts, "PANGA_NIMI"));
    }
}

void writeBuyer(InvoiceContext& c, const IXMLBillPartyRecord& buyer) {
    buyer->Set_UniqueCode(QString::number(valueOf(c.head, "PART_ID").toLongLong()));
    buyer->Set_Name(textOf(c.partner, "FULL_NAME"));
    // The head must name a place and the place must have a name; otherwise the department element
    // is not created.
    if (!isMissing(c.head, "PART_KOHT_ID"))
        if (const QString dep = textOf(c.place, "NIMI").trimmed(); !dep.isEmpty())
            buyer->Set_DepId(dep);
    buyer->Set_RegNumber(c.partnerRegNr);
    if (const QString vat = textOf(c.partner, "KMREGNR_DOK_KUUP").trimmed(); !vat.isEmpty())
        buyer->Set_VATRegNumber(textOf(c.partner, "KMREGNR_DOK_KUUP"));
    ContactValues v;
    // The document's contact person comes first; what it lacks is filled from the partner: the
    // JUHT names, then TEL before TEL2, and ARVE_EPOST before E_POST. A person without an e-mail
    // thus gets the partner's invoice address.
    fromContactPerson(c, v, false);
    if (v.name.isEmpty())
        v.name = joinedName(c.partner, "JUHT_NIMI", "JUHT_PERE");
    if (v.phone.isEmpty())
        v.phone = firstNonEmpty(c.partner, {"TEL", "TEL2"});
    v.fax = textOf(c.partner, "FAX").trimmed();
    if (v.email.isEmpty())
        v.email = firstNonEmpty(c.partner, {"ARVE_EPOST", "E_POST"});
    writeContactValues(buyer, v);

    const bool required = c.options.partnerAddressRequired;
    const char* lead = "Partneri aadress '";
    // Passed as a function so that ContactData is created only if an address is really written.
    const ContactOf contact = [&buyer] { return buyer->ContactData(); };
    const QString country = textOf(c.partner, "RIIGI_KOOD").trimmed();
    bool written =
        putAddress(c, contact, AddressKind::Legal, c.partner, "AADR", "AADR", required, lead, country);
    // The invoice postal address when the partner has one, else the postal
    // address, each with its own parsed columns.
    const char* mailField = textOf(c.partner, "ARVE_POSTAADR").isEmpty() ? "POSTAADR" : "ARVE_POSTAADR";
    // The call stands to the left of the || on purpose: with the operands swapped, a written legal
    // address would short-circuit it and the mail address would be left out.
    written =
        putAddress(c, contact, AddressKind::Mail, c.partner, mailField, mailField, required, lead, country) ||
        written;
    // Reached without an address only when both texts were empty, as a required address that does
    // not fit has already raised in putAddress.
    if (required && !written)
        throw EZQError(QStringLiteral("Kohustuslik täita: partneri aadress"));
}

void writeDelivery(InvoiceContext& c, const IXMLInvoiceParties& parties) {
    // All the tests come before DeliveryParty is called, so an invoice without a usable place gets
    // no delivery element.
    if (isMissing(c.head, "PART_KOHT_ID") || !hasRow(c.place))
        return;
    const QString placeName = textOf(c.place, "NIMI").trimmed();
    if (placeName.isEmpty() && textOf(c.place, "AADR").isEmpty())
        return;
    const IXMLBillPartyRecord delivery = parties->DeliveryParty();
    delivery->Set_UniqueCode(QString::number(valueOf(c.head, "PART_KOHT_ID").toLongLong()));
    delivery->Set_Name(placeName.isEmpty() ? textOf(c.partner, "FULL_NAME") : placeName);
    ContactValues v;
    // The person counts only when tied to this place. The name then falls back to the place's JUHT
    // columns and after them to RAAMV; phone and e-mail fall back to the place, not to the
    // partner.
    fromContactPerson(c, v, true);
    if (v.name.isEmpty())
        v.name = joinedName(c.place, "JUHT_NIMI", "JUHT_PERE");
    if (v.name.isEmpty())
        v.name = joinedName(c.place, "RAAMV_NIMI", "RAAMV_PERE");
    if (v.phone.isEmpty())
        v.phone = firstNonEmpty(c.place, {"TEL", "TEL2"});
    v.fax = textOf(c.place, "FAX").trimmed();
    if (v.email.isEmpty())
        v.email = textOf(c.place, "E_POST").trimmed();
    writeContactValues(delivery, v);
    const bool required = c.options.partnerAddressRequired;
    const char* lead = "Partneri tegevuskoha aadress '";
    const ContactOf contact = [&delivery] { return delivery->ContactData(); };
    // The place lies in its own country when it names one, else in the partner's.
    QString country = textOf(c.place, "RIIGI_KOOD").trimmed();
    if (country.isEmpty())
        country = textOf(c.partner, "RIIGI_KOOD").trimmed();
    // The results are ignored: a place without any address is accepted even when partner addresses
    // are required, but a filled one that does not fit still raises then.
    putAddress(c, contact, AddressKind::Legal, c.place, "AADR", "AADR", required, lead, country);
    putAddress(c, contact, AddressKind::Mail, c.place, "POSTAADR", "POSTAADR", required, lead, country);
}

} // namespace

namespace detail {

InvoiceContext::InvoiceContext(const EInvoiceSource& s, zq::ledger::TdmLaduMainData& l,
                               const EInvoiceOptions& o)
    : source(s)
    , ladu(l)
    , options(o)
    , head(s.head)
    , rows(s.rows)
    , vatRows(s.vatRows)
    , partner(s.partner)
    , place(s.place)
    , contacts(s.contacts)
    , own(s.own)
    , author(s.author)
    , ownAccounts(s.ownAccounts)
    , rowFields(rows) {
    // A credit document's negative sums are turned positive by this factor: -120.00 becomes
    // 120.00.
    sign = zq::Decimal::fromInt(o.credit ? -1 : 1);
    // DOK_TEG_NR is preferred, and DOK_NR is used when it is blank.
    invoiceNumber = textOf(head, "DOK_TEG_NR").trimmed();
    if (invoiceNumber.isEmpty())
        invoiceNumber = textOf(head, "DOK_NR").trimmed();
    partnerRegNr = textOf(partner, "REGNR").trimmed();
    // Moves the dataset to the account chosen in the options unless it already stands there; the
    // account number and BIC below are read from the current row, so this has to come first.
    if (ownAccounts.isActive() && !ownAccounts.isEmpty() && intOf(ownAccounts, "PKONTO_ID") != o.ownAccountId)
        ownAccounts.locate(QStringLiteral("PKONTO_ID"), o.ownAccountId);
    const QString iban = textOf(ownAccounts, "IBAN");
    ownAccountNumber =
        zq::util::RemoveWhitespace(iban.trimmed().isEmpty() ? textOf(ownAccounts, "KONTO_NR") : iban);
    ownBic = textOf(ownAccounts, "BIC");
    // The warehouse's own number by the validity rule, the company's when
    // the warehouse has none. Worked out here rather than taken from the
    // warehouse's calculated column, which is computed before the company
    // row of the print data is open.
    const char* warehouse = o.credit ? "SIHT_LADU" : "LAHTE_LADU";
    // Stays false when the head names no warehouse or its dataset has no row, and the company's
    // number is then used.
    bool warehouseHasNumber = false;
    if (intOf(head, warehouse) >= 1) {
        // The number is judged on the tax date, or on the document date when the head has no tax
        // date.
        const QVariant taxDate = isMissing(head, "MAKSUSTAMIS_KUUP") ? valueOf(head, "DOK_KUUP")
                                                                     : valueOf(head, "MAKSUSTAMIS_KUUP");
        DataSet& w = o.credit ? s.targetWarehouse : s.sourceWarehouse;
        if (hasRow(w))
            sellerVatNumber = zq::posting::print::TfmLDokPrinterData::SetKmregnrDokKuup(w, taxDate.toDate(),
                                                                                        &warehouseHasNumber);
    }
    if (!warehouseHasNumber)
        sellerVatNumber = textOf(own, "KMREGNR_DOK_KUUP");
    // Follows the number found above, whether from the warehouse or the company; without one the
    // seller gets no VAT number element.
    withVat = !sellerVatNumber.trimmed().isEmpty();
    specialScheme = intOf(head, "DOK_KMS_ERI") == 3;
    // The buyer's bank BIC alone decides this; KoostaEArve writes the service and channel
    // attributes only when it is set.
    bankChannel = !o.buyerBankBic.isEmpty();
    // Called with ask false, so no dialog can appear and the result is true in every case; asking
    // about a zero sum has to be done before the invoice is composed.
    GetArveSummad(head, o.credit, total, toPay, false, false, invoiceNumber);
    // Nothing is payable on a credit invoice, while its total keeps its value.
    if (o.credit)
        toPay = zq::Decimal();
}

void writeParties(InvoiceContext& c, const IXMLInvoice& invoice) {
    const IXMLInvoiceParties parties = invoice->InvoiceParties();
    const IXMLSellerPartyRecord seller = parties->SellerParty();
    writeSeller(c, seller);
    writeOwnAccounts(c, seller);
    // The delivery party is written after the buyer and may be absent; the seller and the buyer
    // are written for every invoice.
    writeBuyer(c, parties->BuyerParty());
    writeDelivery(c, parties);
}

} // namespace detail

EInvoiceAddress SplitAddress(const QString& text) {
    // The shared splitter names the last two parts city and county; here
    // they are the second line and the city.
    EInvoiceAddress a;
    a.street = zq::util::SplitAddressText(text, &a.secondLine, &a.city, &a.postalCode);
    return a;
}

QStringList EInvoiceDataSets() {
    // The warehouses give the seller's VAT number, the partner's place the
    // delivery party, the basis the credited invoice; the bank accounts
    // are the own account in the document's currency and the partner's
    // for the check that the partner has one.
    return {QStringLiteral("PARTNER"),
            QStringLiteral("PARTNERI_KOHT"),
            QStringLiteral("PARTN_PANGA_KONTOD"),
            QStringLiteral("PANGA_KONTOD_DOK_VAL"),
            QStringLiteral("LAHTE_LADU"),
            QStringLiteral("SIHT_LADU"),
            QStringLiteral("ALUSDOKUMENT_LADU"),
            QStringLiteral("LEPING")};
}

QString GetEArveVatId(int kmLiik) {
    switch (kmLiik) {
    case 0:
        return QStringLiteral("TAX");
    case 1:
        return QStringLiteral("TAXEX");
    case 2:
        return QStringLiteral("NOTTAX");
    // Other kinds have no code and give an empty string, which the caller has to handle.
    default:
        return {};
    }
}

bool GetArveSummad(zq::posting::print::TfmLDokPrinterData& data, bool credit, zq::Decimal& total,
                   zq::Decimal& toPay, bool batch, bool ask, const QString& invoiceNumber) {
    return GetArveSummad(data.DOKUMENDI_PAIS(), credit, total, toPay, batch, ask, invoiceNumber);
}

// Sets both sums before any question, so they are valid also when the answer makes it return
// false.
bool GetArveSummad(DataSet& head, bool credit, zq::Decimal& total, zq::Decimal& toPay, bool batch, bool ask,
                   const QString& invoiceNumber) {
    const zq::Decimal sign = zq::Decimal::fromInt(credit ? -1 : 1);
    total = decimalOf(head, "KOIK_KOKKU_VAL") * sign;
    // Null and 0 differ here: null means the whole total is payable, while a stored 0 means
    // nothing is. With a total of 120, null gives 120 and 0 gives 0.
    toPay = isMissing(head, "DOK_TASUMISELE_KUULUB_VAL")
                ? total
                : decimalOf(head, "DOK_TASUMISELE_KUULUB_VAL") * sign;
    // The question needs both sums to be zero: a total of 100 with nothing left to pay passes
    // without it.
    if (!total.isZero() || !toPay.isZero() || !ask)
        return true;
    zq::util::DialogQuestion q;
    q.buttons = batch ? zq::util::DialogButtons::YesNoCancel : zq::util::DialogButtons::YesNo;
    q.text = QStringLiteral("Arve nr ") + invoiceNumber + QStringLiteral(" kokku-summa on null!\r\n\r\n") +
             QStringLiteral("Kas tõesti soovite sellist arvet välja saata?");
    q.caption = QStringLiteral("Hoiatus");
    q.icon = zq::util::MessageKind::Warning;
    q.defaultAnswer = zq::util::DialogAnswer::No;
    // Yes returns true. In a batch, No returns false so that the caller can skip this invoice and
    // go on, and Cancel aborts; for a single invoice No aborts as well.
    const zq::util::DialogAnswer answer = zq::util::getUserDialogs().Ask(q);
    if (answer == zq::util::DialogAnswer::Yes)
        return true;
    if (batch && answer == zq::util::DialogAnswer::No)
        return false;
    // Must not return, as no value follows it.
    zq::db::abortAction();
}

bool KoostaEArve(zq::posting::print::TfmLDokPrinterData& data, zq::ledger::TdmLaduMainData& ladu,
                 const IXMLE_Invoice& document, zq::Decimal& toPay, const EInvoiceOptions& options) {
    return KoostaEArve(EInvoiceSourceOf(data), ladu, document, toPay, options);
}

bool KoostaEArve(const EInvoiceSource& source, zq::ledger::TdmLaduMainData& ladu,
                 const IXMLE_Invoice& document, zq::Decimal& toPay, const EInvoiceOptions& options) {
    InvoiceContext c(source, ladu, options);
    // The invoice joins the document before it is filled. If a later step raises, the unfinished
    // element stays there, so the run must not deliver that document.
    const IXMLInvoice invoice = document->Invoice()->Add();
    // Company code 123, document 45 and version 2 give "123_45_2"; a new version of the same
    // document therefore gets a new id.
    invoice->Set_invoiceId(textOf(c.own, "REGNR").trimmed() + u'_' +
                           QString::number(valueOf(c.head, "L_DOK_HEAD_ID").toLongLong()) + u'_' +
                           QString::number(valueOf(c.head, "VERSIOON").toLongLong()));
    const QString reference = textOf(c.head, "VIITENUMBER").trimmed();
    // A reference number without a bank channel is not written as the service id.
    if (c.bankChannel && !reference.isEmpty())
        invoice->Set_serviceId(reference);
    invoice->Set_regNumber(c.partnerRegNr);
    invoice->Set_sellerRegnumber(textOf(c.own, "REGNR"));
    if (c.bankChannel) {
        invoice->Set_channelId(options.buyerBankBic);
        // The buyer is addressed by bank account, or by registry code when no account is given.
        invoice->Set_channelAddress(options.buyerBankAccount.isEmpty() ? c.partnerRegNr
                                                                       : options.buyerBankAccount);
    }
    if (intOf(c.head, "KASUTA_TEIST_KEELT") >= 1)
        invoice->Set_languageId(QStringLiteral("en"));
    // The five parts must stay in this order, since each appends its elements behind those already
    // there.
    writeParties(c, invoice);
    writeInformation(c, invoice);
    writeSums(c, invoice);
    writeRows(c, invoice);
    writePayment(c, invoice);
    // Handed back only after every part is written; when something raises, the caller's value is
    // unchanged.
    toPay = c.toPay;
    return true;
}

} // namespace zq::einvoice
