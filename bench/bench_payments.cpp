// A payment file of many payments written by the payment-file writer
// (TMakseKorrExpBase: checks, blocks per execution date, exact control sums)
// against the same tree built and saved by bare libxml2 calls from the same
// inputs: the limit any writer on libxml2 can reach.
//
//   bench_payments [payments=10000] [rounds=5] [statement transactions=20000]
//
// The second half stages bank statement transactions (bench_payments_import.cpp).
//
// Both sides' bytes must be the same (the creation time aside), so a short
// or different file fails the benchmark. Prints processor time per round,
// the medians and the ratio ours / bare (goal: at most 2).

#include "bench/bench_payments_import.h"
#include "bench/bench_support.h"
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "posting/payments/maksekorrexp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <vector>

using zq::Decimal;
using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExpBase;

namespace {

// Declared as the default namespace of the bare tree; the byte comparison holds only while the
// writer declares the same one.
const char* const kNs = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03";
// The message identifier of both files: Kirjutaja sets it on the writer and bare() writes it into
// MsgId.
const QString kId = QStringLiteral("EE382200221020145685-20270305-1");

// The real writer with one thing replaced, the file identifier, which is pinned to kId so that two
// files made from the same payments can be compared.
class Kirjutaja : public TMakseKorrExpBase {
public:
    // A virtual call made while the base constructor runs would not reach the override below. The
    // AlustaHiljem tag picks the base constructor that leaves the start out, and Alusta() runs
    // here, when the object is already a Kirjutaja.
    explicit Kirjutaja(const TMakseFailiPais& pais)
        : TMakseKorrExpBase(pais, AlustaHiljem{}) {
        Alusta();
    }

protected:
    void MaaraFailiNimi() override { setMakseFailiId(kId); }
};

// The payer's side of the file, shared by ours() and bare(). The bare tree uses only the name, the
// registration number, the BIC and the account; a change to one of these reaches both files.
TMakseFailiPais pais() {
    TMakseFailiPais p;
    p.firKood = QStringLiteral("DEMO");
    p.pangaRiigiKood = QStringLiteral("EE");
    p.firKoguNimi = QStringLiteral("Demo OÜ");
    p.firRegNr = QStringLiteral("12345678");
    p.omaBic = QStringLiteral("HABAEE2X");
    p.omaKonto = QStringLiteral("EE382200221020145685");
    p.omaPangaKood = 767;
    return p;
}

// Everything follows from the index, so a given count yields the same list in every run and both
// sides can be handed one list.
std::vector<TMakseKirje> maksed(int count) {
    std::vector<TMakseKirje> list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        TMakseKirje m;
        m.saajaKonto = QStringLiteral("EE052200022123456784");
        m.saajaNimi = QStringLiteral("Tarnija %1 OÜ").arg(i % 500);
        // The first number runs from 1000 to 100999: payment 0 gives 1000 and payment 3 gives 1000
        // + 111 = 1111. Varied amounts make the control sums real additions.
        m.summa = Decimal(1000 + (i * 37) % 100000, 2);
        m.valKood = QStringLiteral("EUR");
        // Three dates in turn, 5, 6 and 7 March, so the file gets three blocks and consecutive
        // payments land in different ones.
        m.vaartusPaev = QDate(2027, 3, 5 + i % 3);
        m.vmDokNr = i + 1;
        m.selgitus = QStringLiteral("Arve %1").arg(10000 + i);
        m.viitenumber = QStringLiteral("%1").arg(1000000 + i);
        // Three letters and 32 digits make 35 characters, the longest EndToEndId that ISO 20022
        // allows.
        m.endToEndId = QStringLiteral("E2E%1").arg(i, 32, 10, QLatin1Char('0'));
        list.push_back(m);
    }
    return list;
}

// Starting, adding every payment and serialising all happen within this call, so main's timing
// covers the writer's whole life.
QByteArray ours(const std::vector<TMakseKirje>& list) {
    Kirjutaja w(pais());
    for (const TMakseKirje& m : list)
        w.LisaMakse(m);
    return w.sisu();
}

// --- the bare side ---------------------------------------------------------------

struct Bare {
    // Must be set before the first add(), since both overloads hand it to each new element.
    xmlNsPtr ns = nullptr;
    xmlNodePtr add(xmlNodePtr parent, const char* name) {
        return xmlNewChild(parent, ns, BAD_CAST name, nullptr);
    }
    xmlNodePtr add(xmlNodePtr parent, const char* name, const QString& text) {
        // The named array keeps the UTF-8 bytes alive during the call; libxml2 copies them.
        // xmlNewTextChild escapes special characters such as the ampersand, which xmlNewChild
        // would leave to the caller.
        const QByteArray utf8 = text.toUtf8();
        return xmlNewTextChild(parent, ns, BAD_CAST name, BAD_CAST utf8.constData());
    }
};

QByteArray bare(const std::vector<TMakseKirje>& list) {
    const TMakseFailiPais p = pais();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr document = xmlNewNode(nullptr, BAD_CAST "Document");
    Bare b;
    // A null prefix makes this the default namespace, so element names are written without a
    // prefix.
    b.ns = xmlNewNs(document, BAD_CAST kNs, nullptr);
    xmlSetNs(document, b.ns);
    xmlDocSetRootElement(doc, document);
    xmlNodePtr initn = b.add(document, "CstmrCdtTrfInitn");
    xmlNodePtr hdr = b.add(initn, "GrpHdr");
    b.add(hdr, "MsgId", kId);
    // Any text will do here, because withoutTime() empties the element before the files are
    // compared.
    b.add(hdr, "CreDtTm", QStringLiteral("T"));
    // The count and the sum stand ahead of the payments in the file but are known only after the
    // loop, so the nodes are kept and filled in at the end.
    xmlNodePtr nb = b.add(hdr, "NbOfTxs", QStringLiteral("0"));
    xmlNodePtr sum = b.add(hdr, "CtrlSum", QStringLiteral("0"));
    b.add(b.add(hdr, "InitgPty"), "Nm", p.firKoguNimi);
    // The running state of one execution date. The node pointers belong to the document and are
    // not freed here.
    struct Block {
        xmlNodePtr node, nb, sum;
        int count = 0;
        Decimal total{0, 2};
    };
    // Only a lookup by date. The blocks' order in the file is that of their first payment, because
    // each PmtInf is appended when its date first turns up.
    std::map<QDate, Block> blocks;
    Decimal total(0, 2);
    for (const TMakseKirje& m : list) {
        auto it = blocks.find(m.vaartusPaev);
        if (it == blocks.end()) {
            Block bl;
            bl.node = b.add(initn, "PmtInf");
            // Taken before the emplace below, so the first block gets 1, the second 2 and so on.
            b.add(bl.node, "PmtInfId", QString::number(blocks.size() + 1));
            b.add(bl.node, "PmtMtd", QStringLiteral("TRF"));
            bl.nb = b.add(bl.node, "NbOfTxs", QStringLiteral("0"));
            bl.sum = b.add(bl.node, "CtrlSum", QStringLiteral("0"));
            b.add(bl.node, "ReqdExctnDt", m.vaartusPaev.toString(QStringLiteral("yyyy-MM-dd")));
            xmlNodePtr dbtr = b.add(bl.node, "Dbtr");
            b.add(dbtr, "Nm", p.firKoguNimi);
            xmlNodePtr othr = b.add(b.add(b.add(dbtr, "Id"), "OrgId"), "Othr");
            b.add(othr, "Id", p.firRegNr);
            b.add(b.add(othr, "SchmeNm"), "Cd", QStringLiteral("COID"));
            b.add(b.add(b.add(bl.node, "DbtrAcct"), "Id"), "IBAN", p.omaKonto);
            b.add(b.add(b.add(bl.node, "DbtrAgt"), "FinInstnId"), "BIC", p.omaBic);
            it = blocks.emplace(m.vaartusPaev, bl).first;
        }
        Block& bl = it->second;
        ++bl.count;
        // Four payments of 1000, 1037, 1074 and 1111 hundredths put the first and the fourth into
        // one block, with 2111, and give 4222 for the whole file.
        bl.total += m.summa;
        total += m.summa;
        // Appended to the payment's own block, even when later blocks have been started since.
        xmlNodePtr tx = b.add(bl.node, "CdtTrfTxInf");
        xmlNodePtr id = b.add(tx, "PmtId");
        b.add(id, "InstrId", QString::number(m.vmDokNr));
        b.add(id, "EndToEndId", m.endToEndId);
        xmlNodePtr amt = b.add(b.add(tx, "Amt"), "InstdAmt", m.summa.toString());
        xmlNewProp(amt, BAD_CAST "Ccy", BAD_CAST m.valKood.toUtf8().constData());
        b.add(tx, "ChrgBr", QStringLiteral("DEBT"));
        b.add(b.add(tx, "Cdtr"), "Nm", m.saajaNimi);
        b.add(b.add(b.add(tx, "CdtrAcct"), "Id"), "IBAN", m.saajaKonto);
        xmlNodePtr rmt = b.add(tx, "RmtInf");
        b.add(rmt, "Ustrd", m.selgitus);
        xmlNodePtr ref = b.add(b.add(rmt, "Strd"), "CdtrRefInf");
        b.add(b.add(b.add(ref, "Tp"), "CdOrPrtry"), "Cd", QStringLiteral("SCOR"));
        b.add(ref, "Ref", m.viitenumber);
    }
    for (auto& [date, bl] : blocks) {
        // Replaces the "0" written when the block was begun.
        xmlNodeSetContent(bl.nb, BAD_CAST QByteArray::number(bl.count).constData());
        xmlNodeSetContent(bl.sum, BAD_CAST bl.total.toString().toUtf8().constData());
    }
    xmlNodeSetContent(nb, BAD_CAST QByteArray::number(int(list.size())).constData());
    xmlNodeSetContent(sum, BAD_CAST total.toString().toUtf8().constData());
    xmlChar* buffer = nullptr;
    int size = 0;
    // Format 0 adds no indentation or line breaks; either would make the bytes differ from the
    // writer's.
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", 0);
    // QByteArray copies the buffer, so it can be freed on the next line. Freeing the document then
    // releases every node and the namespace.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    xmlFreeDoc(doc);
    return bytes;
}

// The creation time is the one value that may differ. Both the writer's time and the bare side's T
// shrink to the same empty element, and all other bytes stay in the comparison.
QByteArray withoutTime(QByteArray xml) {
    static const QRegularExpression time(QStringLiteral("<CreDtTm>[^<]*</CreDtTm>"));
    return QString::fromUtf8(xml).replace(time, QStringLiteral("<CreDtTm/>")).toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    try {
        const std::vector<TMakseKirje> list = maksed(count);
        // Compared in full once, before any timing; the rounds below check only the length.
        const QByteArray a = withoutTime(ours(list));
        const QByteArray b = withoutTime(bare(list));
        if (a != b) {
            std::fprintf(stderr, "the two files differ (%lld and %lld bytes)\n", qlonglong(a.size()),
                         qlonglong(b.size()));
            return 1;
        }
        std::vector<double> meie, paljas, suhe;
        for (int r = 0; r < rounds; ++r) {
            double t0 = 0, t1 = 0;
            for (int side = 0; side < 2; ++side) {
                const bool oursFirst = r % 2 == 0;
                const double start = zq::bench::cpuSeconds();
                // True equals true on side 0 of an even round, so the writer goes first there. In
                // round 1 oursFirst is false: side 0 builds the bare file and side 1, with false
                // equal to false, the writer's.
                const QByteArray bytes = (side == 0) == oursFirst ? ours(list) : bare(list);
                const double took = zq::bench::cpuSeconds() - start;
                ((side == 0) == oursFirst ? t0 : t1) = took;
                // The reference length is that of the file without its time, so 100 bytes of slack
                // are enough to let a full file through while a truncated one stops the run.
                if (bytes.size() < a.size() - 100) {
                    std::fprintf(stderr, "round %d: a file of %lld bytes, %lld expected\n", r + 1,
                                 qlonglong(bytes.size()), qlonglong(a.size()));
                    return 1;
                }
            }
            meie.push_back(t0);
            paljas.push_back(t1);
            suhe.push_back(t0 / t1);
            std::printf("round %d: writer %.3f s, bare libxml2 %.3f s, ratio %.2f\n", r + 1, t0, t1, t0 / t1);
        }
        // Taken over the rounds' own ratios, so it need not equal the quotient of the two medians
        // printed beside it.
        const double ratio = zq::bench::median(suhe);
        std::printf(
            "%d payments, %lld bytes: writer %.3f s, bare %.3f s (medians); ratio %.2f, goal at most 2: %s\n",
            count, qlonglong(a.size()), zq::bench::median(meie), zq::bench::median(paljas), ratio,
            ratio <= 2.0 ? "met" : "missed");
        const int statements = argc > 3 ? std::atoi(argv[3]) : 20000;
        // Uses the same number of rounds; a side that stages too few rows throws and ends in the
        // handler below. The plug-in's path comes from the build as a macro.
        zq::bench::runStatementImportBench(statements, rounds, QStringLiteral(ZQ_BENCH_CAMT_PLUGIN));
        // A missed goal is printed above; the exit code says only whether
        // the results agreed.
        return 0;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
