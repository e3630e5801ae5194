#pragma once

// Received e-documents read into new stock documents of the demo company
// through the stock-document engine, with the look-ups on the user's own
// connection; what the reader made is listed as text for golden files.
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/warehouse/edoc/edok_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/edoc/dmedocimpotsija.h"
#include "warehouse/edoc/telemaxml2laodok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QFile>

namespace zq::test {

// What one reading gave: its result, the two lists and what was raised.
struct EDokLugemine {
    bool ok = false;
    QStringList errors;
    QStringList warnings;
    QString raised;
};

class EDokReaderTest : public EDokTest {
protected:
    void SetUp() override {
        EDokTest::SetUp();
        auto& zq = static_cast<zq::ledger::TdmZQMainData&>(*dm);
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq);
        engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq, *otsija);
        engine->SetDokDescSets(sets.get());
        imp = std::make_unique<zq::edoc::TdmEDocImpOtsija>();
        imp->SetDatabase(dm->GetFirmaBaas());
        reader = std::make_unique<zq::edoc::TTelemaXML2LaoDok>(*imp);
    }
    void TearDown() override {
        if (engine && engine->Editing())
            engine->CancelEdit();
        reader.reset();
        imp.reset();
        engine.reset();
        otsija.reset();
        EDokTest::TearDown();
    }

    EDokLugemine read(const QByteArray& xml) {
        EDokLugemine r;
        try {
            r.ok = reader->Convert(xml, &r.errors, *engine, &r.warnings);
        } catch (const zq::util::EZQError& e) {
            r.raised = e.message();
        }
        return r;
    }
    static QByteArray dataFile(const QString& name) {
        QFile f(QStringLiteral(ZQ_EDOC_DATA_DIR "/reader/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    static QString goldenFile(const QString& name) {
        return QStringLiteral(ZQ_EDOC_DATA_DIR "/reader/") + name;
    }

    QVariant head(const char* field) { return engine->quLDokHead().value(QLatin1String(field)); }

    // The head fields the reader writes and every row, then the lists.
    QString listing(const EDokLugemine& r) {
        static const char* const headFields[] = {
            "TEH_LIIK_KOOD", "DOK_KUUP_2",    "PART_ID",   "PART_KOHT_ID", "SIHT_LADU",    "LAHTE_LADU",
            "DOK_TEG_NIMI",  "DOK_TEG_NR",    "DOK_KUUP",  "TARNETAHTAEG", "MAKSETAHTAEG", "VIITENUMBER",
            "ALUSDOK_ID",    "ALUSDOK_KLASS", "TEHING_ID", "VAL_KOOD"};
        static const char* const rowFields[] = {
            "ART_ID",   "YHIK",      "LISASTR",        "KOGUS",           "KM_ID",  "TELL_REA_NUM",
            "HIND_VAL", "KOKKU_VAL", "KOKKU_SOOD_VAL", "PARTII_LISAINFO", "KOGUS_2"};
        QString out =
            QStringLiteral("result %1\n").arg(r.ok ? QStringLiteral("true") : QStringLiteral("false"));
        if (!r.raised.isEmpty())
            out += QStringLiteral("raised ") + r.raised + u'\n';
        if (engine->GetOpenHeadId() > 0 && r.raised.isEmpty()) {
            for (const char* f : headFields)
                out += QStringLiteral("head %1 = %2\n").arg(QLatin1String(f), text(engine->quLDokHead(), f));
            zq::db::QueryDataSet& rows = engine->quLDokRead();
            int n = 0;
            for (rows.first(); !rows.eof(); rows.next()) {
                ++n;
                for (const char* f : rowFields)
                    out += QStringLiteral("row %1 %2 = %3\n").arg(n).arg(QLatin1String(f), text(rows, f));
            }
        }
        for (const QString& e : r.errors)
            out += QStringLiteral("error ") + e + u'\n';
        for (const QString& w : r.warnings)
            out += QStringLiteral("warning ") + w + u'\n';
        return out;
    }

    // Partner 1 known by GLN and external id, its first location and the
    // own warehouse by GLN, its supplier code and barcode of the exercise
    // book, and the exempt rate.
    void identities() {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET PART_GLN = '4740000000093', EXT_PART_ID = 'PP-EXT' "
                                    "WHERE PART_ID = 1"),
                     QStringLiteral("UPDATE PARTNER_KOHT SET PART_KOHT_GLN = '4740000000116', "
                                    "EXT_PART_KOHT_ID = 'K-EXT' WHERE PART_KOHT_ID = 101"),
                     QStringLiteral("UPDATE OMA_LADU SET OMA_LADU_GLN = '4740000000109' WHERE LADU_ID = 1"),
                     QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, PART_ART_ID, PART_ART_EAN) "
                                    "VALUES ('VIHIK', 1, 'PP-77', '4740000000086')")});
    }
    // A stock document of the type with its own number, one row of ten
    // exercise books (row number 1) at 10.
    int sourceDoc(const char* tehLiik, const char* number, const QVariantMap& row = {}) {
        QVariantMap r = vihikuRida(row);
        if (!r.contains(QStringLiteral("L_DOK_REA_NUM")))
            r.insert(QStringLiteral("L_DOK_REA_NUM"), 1);
        return insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_TYYP_KOOD"), QLatin1String(tehLiik)},
                                         {QStringLiteral("TEH_LIIK_KOOD"), QLatin1String(tehLiik)},
                                         {QStringLiteral("DOK_TEG_NR"), QLatin1String(number)}},
                                        {r},
                                        {}});
    }

    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine;
    std::unique_ptr<zq::edoc::TdmEDocImpOtsija> imp;
    std::unique_ptr<zq::edoc::TTelemaXML2LaoDok> reader;

private:
    static QString text(zq::db::DataSet& ds, const char* field) {
        const zq::db::Field& f = ds.fieldByName(QLatin1String(field));
        return f.isNull() ? QStringLiteral("NULL") : f.asString().trimmed();
    }
};

} // namespace zq::test
