// A received invoice made into an unconfirmed stock document: the head from
// the invoice, one row per item entry with the item and VAT rate found, a
// row for the penalty, and the invoice's attached documents linked.
#include "warehouse/earve_laodok/earvelaodok.h"
#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_dates.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QDate>

#include <map>

namespace zq::warehouse {

using zq::util::EZQError;

namespace {

// A sum of the invoice: "." the decimal separator, commas ignored, empty 0.
zq::Decimal sumOf(const QString& text) {
    const QString t = QString(text).remove(u',').trimmed();
    return t.isEmpty() ? zq::Decimal() : zq::Decimal::fromString(t);
}

// A setting holding only blanks reads as empty, so the check for a missing operation type catches
// it too.
QString setting(zq::maindata::TdmMainData& dm, const QString& name) {
    return dm.settings().GetSetupParamStr(name).trimmed();
}

} // namespace

// Tries the codes from the most to the least certain: the buyer's own, the supplier's, then the
// barcode, and the first hit wins. An empty result is no failure: ImportToStockDocument then
// leaves ART_ID unset and the row goes in with its description only.
QString FindItemForRow(einvoice_imp::TdmEArveImp& imp, const zq::einvoice::IXMLItemEntry& entry,
                       int partnerId) {
    zq::db::Transaction& tr = imp.ImportTransaction();
    // Runs one statement in the import transaction and gives the first column of its first row, or
    // an empty string when nothing matches.
    auto first = [&](const QString& sql, const QVariantMap& params) {
        zq::db::Query q(tr, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        return q.next() ? q.value(0).toString() : QString();
    };
    if (const QString own = entry->BuyerProductId(); !own.isEmpty()) {
        const QString found = first(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE ART_ID = :ART_ID"),
                                    {{QStringLiteral("ART_ID"), own}});
        if (!found.isEmpty())
            return found;
        // An unknown code of ours is told to the user but stops nothing: the supplier's code and
        // the barcode still get their turn.
        zq::util::getUserDialogs().Error(QStringLiteral("Viga: Tundmatu artiklikood '") + own + u'\'');
    }
    // Supplier codes are looked up within the one partner, since two suppliers may use the same
    // code for different goods. The lowest ART_HANKIJAD_ID wins among duplicates, so a repeated
    // import picks the same item.
    if (const QString code = entry->SellerProductId(); !code.isEmpty()) {
        const QString found =
            first(QStringLiteral("SELECT FIRST 1 ART_ID FROM ART_HANKIJAD WHERE PART_ID = :PART_ID "
                                 "AND PART_ART_ID = :PART_ART_ID ORDER BY ART_HANKIJAD_ID"),
                  {{QStringLiteral("PART_ID"), partnerId}, {QStringLiteral("PART_ART_ID"), code}});
        if (!found.isEmpty())
            return found;
    }
    // The last resort: whatever this search gives, an empty string included, is the answer.
    if (const QString ean = entry->EAN(); !ean.isEmpty())
        return first(
            QStringLiteral("SELECT FIRST 1 ART_ID FROM ARTIKKEL WHERE JOON_KOOD = :EAN ORDER BY ART_ID"),
            {{QStringLiteral("EAN"), ean}});
    return {};
}

namespace {

// The VAT rate of a row: the e-invoice centre's VAT code, else the rate of
// the row's VAT kind in the company's rates.
int vatRateOf(zq::db::Transaction& tr, const zq::einvoice::IXMLItemEntry& entry, int srcType,
              zq::ledger::TdmLaduMainData& ladu) {
    // The first extension with the id eakVatCode decides; the search stops there even when its
    // content is empty, and the row's VAT kind is used then.
    QString code;
    const auto reserve = entry->ItemReserve();
    for (int i = 0; i < reserve->Count(); ++i)
        if (reserve->Items(i)->extensionId() == QLatin1String("eakVatCode")) {
            code = reserve->Items(i)->InformationContent();
            break;
        }
    // A code found in KM_MAARAD settles the rate at once. An unknown one is an error for source
    // type 3 only; for the other types the search falls through to the VAT kind below.
    if (!code.isEmpty()) {
        zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 KM_ID FROM KM_MAARAD WHERE KOOD = :KOOD"));
        q.setParam(QStringLiteral("KOOD"), code);
        q.open();
        if (q.next())
            return q.value(0).toInt();
        if (srcType == 3)
            throw EZQError(QStringLiteral("Tundmatu km-kood '") + code + u'\'');
    }
    using Liik = zq::ledger::TdmLaduMainData::TKMLiik;
    // TAXEX and NOTTAX are looked up by kind alone. Any other id, an empty one included, counts as
    // taxable and is looked up by its percentage, so a rate text of "20.00" asks for the taxable
    // rate of 20.
    const auto vat = entry->VAT();
    const QString id = vat->vatId();
    if (id == QLatin1String("TAXEX"))
        return ladu.FindKMId(QString(), Liik::Maksuvaba);
    if (id == QLatin1String("NOTTAX"))
        return ladu.FindKMId(QString(), Liik::EiOleKaive);
    return ladu.FindKMId(QString(), Liik::Maksustatav, sumOf(vat->VATRate()));
}

// The entry's tax: its VATSum as the invoice states it; an entry that
// states none is taxed at its rate, to the cent.
zq::Decimal entryTax(const zq::einvoice::IXMLItemEntry& entry, const zq::Decimal& base) {
    // Only a blank VATSum leads to a calculation: a stated "0.00" is taken as zero tax, whatever
    // the rate says.
    const auto vat = entry->VAT();
    if (!vat->VATSum().trimmed().isEmpty())
        return sumOf(vat->VATSum());
    if (vat->vatId() == QLatin1String("TAXEX") || vat->vatId() == QLatin1String("NOTTAX"))
        return {};
    // The quotient keeps four decimals so that the rounding to cents sees the half. A base of
    // 12.34 at 20 gives 2.4680 and so 2.47; a base of 0.50 at 5 gives 0.0250, an exact half, which
    // goes to the even cent, 0.02.
    return (base * sumOf(vat->VATRate())).divided(zq::Decimal::fromInt(100), 4).centsHalfEven();
}

} // namespace

// Writes only when the form's VAT source is the engine's own VAT dataset, open and still empty.
// The emptiness check keeps typed lines from being doubled, so a second call on the same document
// adds nothing and returns false.
bool WriteVatLines(zq::stockdocs::TdmLDokDesktop& engine, const std::vector<TEArveVatLine>& lines) {
    zq::db::QueryDataSet* km = engine.KMSource();
    if (lines.empty() || !km || km != &engine.quLDokKM() || !km->isActive() || !km->isEmpty())
        return false;
    const zq::Decimal zero;
    for (const TEArveVatLine& line : lines) {
        km->append();
        km->setValue(QStringLiteral("KM_ID"), line.kmId);
        km->setValue(QStringLiteral("KM_KMS_ERI"), 0);
        km->setValue(QStringLiteral("ALUNE_SUMMA"), QVariant::fromValue(line.base));
        km->setValue(QStringLiteral("MAKSU_SUMMA"), QVariant::fromValue(line.tax));
        // Nothing of a received invoice was paid ahead: the whole of it is
        // unpaid.
        km->setValue(QStringLiteral("ETTEM_ALUNE_SUMMA"), QVariant::fromValue(zero));
        km->setValue(QStringLiteral("ETTEM_MAKSU_SUMMA"), QVariant::fromValue(zero));
        km->setValue(QStringLiteral("MAKSMATA_ALUNE_SUMMA"), QVariant::fromValue(line.base));
        km->setValue(QStringLiteral("MAKSMATA_MAKSU_SUMMA"), QVariant::fromValue(line.tax));
        km->post();
    }
    return true;
}

// Whatever can refuse the invoice early (an existing document, a missing setting, a locked period)
// is checked before NewDok, so those exits leave nothing to undo. After it the head, the rows, the
// VAT lines and the attachments are filled under one catch that cancels the document, and the
// register row is linked last.
int ImportToStockDocument(einvoice_imp::TdmEArveImp& imp, int eArveImpId,
                          const zq::einvoice::IXMLInvoice& invoice, int partnerId,
                          zq::stockdocs::TdmLDokDesktop& engine, zq::ledger::TdmLaduMainData& ladu,
                          std::vector<TEArveVatLine>* vatLinesOut) {
    zq::maindata::TdmMainData& mainData = imp.mainData();
    // LH1 is the head the register row points at; LH2 is a head with the same number and type in
    // state 0, 2 or 5. The state is thus judged by the document's number and type, not by the
    // linked id alone.
    zq::db::Query row(
        imp.ImportTransaction(),
        QStringLiteral("SELECT A.L_DOK_HEAD_ID, LH2.STATE, A.SRC_TYPE_ID FROM E_ARVE_IMP A "
                       "LEFT JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = A.L_DOK_HEAD_ID "
                       "LEFT JOIN L_DOK_HEAD LH2 ON LH2.DOK_NR = LH1.DOK_NR AND LH2.DOK_TYYP_KOOD = "
                       "LH1.DOK_TYYP_KOOD AND LH2.STATE IN (0, 2, 5) WHERE A.E_ARVE_IMP_ID = :ID"));
    row.setParam(QStringLiteral("ID"), eArveImpId);
    row.open();
    if (!row.next())
        throw EZQError(QStringLiteral("Vastuvõetud e-arvet ei leitud (id %1)").arg(eArveImpId));
    // A link blocks a new document only while its document lives. With link 15 and state 0 the
    // function returns 0; with state 2, or no matching head at all, the invoice is made into a
    // document again.
    const int linked = row.isNull(0) ? 0 : row.value(0).toInt();
    const bool linkedLives = !row.isNull(1) && row.value(1).toInt() != 2;
    const int srcType = row.isNull(2) ? 0 : row.value(2).toInt();
    row.close();
    if (linked > 0 && linkedLives)
        return 0;

    // A credit invoice turns quantities and sums negative while unit prices keep their sign: 2
    // pieces for 10 become price 5, quantity -2, total -10.
    const int sign = invoice->InvoiceInformation()->Type()->type() == QLatin1String("CRE") ? -1 : 1;
    const QString debit = setting(mainData, einvoice_imp::E_ARVE_XML_LAODOK_TEH_LIIK);
    const QString tehLiik =
        sign < 0 ? setting(mainData, einvoice_imp::E_ARVE_XML_LAODOK_TEH_LIIK_KRED) : debit;
    // A credit invoice needs its own operation type and does not fall back on the debit one; the
    // message names the setting that is empty.
    if (tehLiik.isEmpty())
        throw EZQError(
            QStringLiteral("Toimingu tehinguliik määramata (seadistusparameeter ") +
            (sign < 0 ? einvoice_imp::E_ARVE_XML_LAODOK_TEH_LIIK_KRED
                      : einvoice_imp::E_ARVE_XML_LAODOK_TEH_LIIK) +
            QStringLiteral(").\nProbleemi lahendamiseks palun võtke ühendust Orvantis kasutajatoega."));
    const auto info = invoice->InvoiceInformation();
    const QDate date = einvoice_imp::dateOf(info->InvoiceDate());
    const QDate due = einvoice_imp::dateOf(info->DueDate());
    // A locked period, or locks that could not be read, refuse the document.
    mainData.periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Warehouse, date);

    // From here the engine holds a new document, so all that follows until the link is stored
    // stands inside the try.
    const int headId = engine.NewDok(tehLiik, QString());
    try {
        zq::db::QueryDataSet& head = engine.quLDokHead();
        if (!head.isEditing())
            head.edit();
        // The first sum group supplies both the currency here and the penalty further down.
        const auto sums = invoice->InvoiceSumGroup()->Items(0);
        QString currency = sums->Currency();
        if (currency.isEmpty())
            currency = invoice->PaymentInfo()->Currency();
        head.setValue(QStringLiteral("DOK_KUUP"), date);
        // A due date that is absent or unreadable leaves the head's own MAKSETAHTAEG as NewDok
        // left it.
        if (due.isValid())
            head.setValue(QStringLiteral("MAKSETAHTAEG"), due);
        head.setValue(QStringLiteral("PART_ID"), partnerId);
        head.setValue(QStringLiteral("VAL_KOOD"), currency);
        head.setValue(QStringLiteral("DOK_TEG_NIMI"), info->DocumentName());
        head.setValue(QStringLiteral("DOK_TEG_NR"), info->InvoiceNumber());
        if (!info->InvoiceContentText().isEmpty())
            head.setValue(QStringLiteral("SELGITUS"), info->InvoiceContentText());

        zq::db::QueryDataSet& rows = engine.quLDokRead();
        const zq::Decimal s = zq::Decimal::fromInt(sign);
        // Keyed by the VAT rate's id, so entries of one rate add up to one line, and the lines
        // come out in ascending order of id.
        std::map<int, TEArveVatLine> vatLines;
        const auto groups = invoice->InvoiceItem()->InvoiceItemGroup();
        for (int g = 0; g < groups->Count(); ++g) {
            const auto entries = groups->Items(g)->ItemEntry();
            for (int e = 0; e < entries->Count(); ++e) {
                const auto entry = entries->Items(e);
                // The quantity is the sum over the entry's details. When it comes to zero, as with
                // no details, 1 is used: the division for the price stays defined and the price
                // equals the sum.
                zq::Decimal q;
                const auto details = entry->ItemDetailInfo();
                for (int d = 0; d < details->Count(); ++d)
                    q += sumOf(details->Items(d)->ItemAmount());
                if (q.isZero())
                    q = zq::Decimal::fromInt(1);
                // ItemSum is preferred; SumBeforeVAT stands in only when ItemSum is empty, not
                // when it is zero.
                const zq::Decimal sum = entry->ItemSum().isEmpty() ? sumOf(entry->VAT()->SumBeforeVAT())
                                                                   : sumOf(entry->ItemSum());
                zq::Decimal additions;
                const auto adds = entry->Addition();
                for (int a = 0; a < adds->Count(); ++a)
                    additions += sumOf(adds->Items(a)->AddSum());
                // Both lookups come before the append, because vatRateOf can throw on an unknown
                // code and no started row should be open then.
                const QString item = FindItemForRow(imp, entry, partnerId);
                const int kmId = vatRateOf(imp.ImportTransaction(), entry, srcType, ladu);
                rows.append();
                if (!item.isEmpty())
                    rows.setValue(QStringLiteral("ART_ID"), item);
                rows.setValue(QStringLiteral("LISASTR"), entry->Description());
                // The price is rounded but the totals are taken from the invoice, not from price
                // times quantity: 10 for 3 pieces gives a price of 3.333333 and a KOKKU_VAL of
                // still 10.
                rows.setValue(QStringLiteral("HIND_VAL"), QVariant::fromValue(sum.divided(q, 6)));
                rows.setValue(QStringLiteral("KOGUS"), QVariant::fromValue(q * s));
                rows.setValue(QStringLiteral("KOKKU_VAL"), QVariant::fromValue(sum * s));
                // The engine works the discounted total out of the row's
                // discount percentage: the additions go in as that
                // percentage, so that the total keeps them.
                if (!additions.isZero() && !sum.isZero())
                    rows.setValue(
                        QStringLiteral("SOODUSTUS"),
                        QVariant::fromValue((-additions * zq::Decimal::fromInt(100)).divided(sum, 4)));
                // Additions are signed, a discount being negative. A sum of 100 with -10 gives
                // SOODUSTUS 10 and a total of 90; with +5 it gives -5 and 105.
                rows.setValue(QStringLiteral("KOKKU_SOOD_VAL"), QVariant::fromValue((sum + additions) * s));
                // With no rate found the row goes in without KM_ID and stays out of the VAT lines
                // as well.
                if (kmId > 0)
                    rows.setValue(QStringLiteral("KM_ID"), kmId);
                rows.post();
                if (kmId > 0) {
                    const zq::Decimal base = sum + additions;
                    TEArveVatLine& line = vatLines[kmId];
                    line.kmId = kmId;
                    // The document's sign is applied once, after entryTax, so stated and
                    // calculated taxes turn alike. The base equals the row's KOKKU_SOOD_VAL, which
                    // keeps the VAT lines in step with the rows.
                    line.base += base * s;
                    line.tax += entryTax(entry, base) * s;
                }
            }
        }
        const zq::Decimal penalty = sumOf(sums->PenaltySum());
        if (!penalty.isZero()) {
            // The penalty goes in under the exempt rate: it adds to a base but never to a tax.
            const int kmId = ladu.FindKMId(QString(), zq::ledger::TdmLaduMainData::TKMLiik::Maksuvaba);
            rows.append();
            rows.setValue(QStringLiteral("LISASTR"), QStringLiteral("Viivis/trahv"));
            rows.setValue(QStringLiteral("HIND_VAL"), QVariant::fromValue(penalty));
            // The price stays as stated and the quantity is 1 or -1, so price times quantity gives
            // the signed total.
            rows.setValue(QStringLiteral("KOGUS"), QVariant::fromValue(s));
            rows.setValue(QStringLiteral("KOKKU_VAL"), QVariant::fromValue(penalty * s));
            rows.setValue(QStringLiteral("KOKKU_SOOD_VAL"), QVariant::fromValue(penalty * s));
            if (kmId > 0)
                rows.setValue(QStringLiteral("KM_ID"), kmId);
            rows.post();
            if (kmId > 0) {
                // The line may exist already from exempt entries, and then the penalty joins it;
                // otherwise it is created here with zero sums, which is why its id is set.
                vatLines[kmId].kmId = kmId;
                vatLines[kmId].base += penalty * s;
            }
        }
        std::vector<TEArveVatLine> lines;
        for (const auto& [kmId, line] : vatLines)
            lines.push_back(line);
        // The caller's vector is replaced, not added to, and nothing is written to the document's
        // VAT lines then: the caller must call WriteVatLines itself.
        if (vatLinesOut)
            *vatLinesOut = std::move(lines);
        else
            WriteVatLines(engine, lines);
        // Runs in the head's transaction, so the links are committed or rolled back with it. The
        // NOT EXISTS keeps a document that is already linked to this head from being linked twice.
        zq::db::Query link(
            *head.transaction(),
            QStringLiteral("INSERT INTO ATTD_L_DOK (ATTD_L_DOK_ID, ATTD_DOCUMENT_ID, L_DOK_HEAD_ID) "
                           "SELECT GEN_ID(GEN_ATTD_L_DOK_ID, 1), D.ATTD_DOCUMENT_ID, :HEAD_ID FROM "
                           "ATTD_DOCUMENT D WHERE D.E_ARVE_IMP_ID = :E_ARVE_IMP_ID AND NOT EXISTS "
                           "(SELECT 1 FROM ATTD_L_DOK L WHERE L.ATTD_DOCUMENT_ID = D.ATTD_DOCUMENT_ID "
                           "AND L.L_DOK_HEAD_ID = :HEAD_ID)"));
        link.setParam(QStringLiteral("HEAD_ID"), headId);
        link.setParam(QStringLiteral("E_ARVE_IMP_ID"), eArveImpId);
        link.execute();
    } catch (...) {
        // Nothing half-made stays behind: the new document goes with the
        // failure.
        try {
            // Started rows and VAT lines are cancelled before the document they belong to. An
            // error of the clean-up itself is swallowed, so that the rethrow passes on the first
            // failure, the one that tells the user what went wrong.
            for (zq::db::QueryDataSet* ds : {&engine.quLDokRead(), &engine.quLDokKM()})
                if (ds->isActive() && ds->state() != zq::db::DataSetState::Browse)
                    ds->cancel();
            engine.CancelEdit();
        } catch (...) {
        }
        throw;
    }
    // Reached only when the document is complete. The false marks the link as not yet confirmed;
    // the list window stores it again with true once the document is saved.
    imp.StoreStockDocumentLink(eArveImpId, headId, false);
    return headId;
}

} // namespace zq::warehouse
