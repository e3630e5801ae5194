/*
 * Runs SaadaEArved over invoices that a test has put in the database and exposes what the run
 * leaves behind: its return value, the files in the e-invoice folder, the log rows and the number
 * of account questions. SetUp first points the company's settings at the fixture's own folder. A
 * test sets the account answer and the channel and relay fields before it calls send, since they
 * are read during that call.
 */
#pragma once

// The sending run over a list of the demo company's sales invoices, as the
// windows start it, with scripted answers for the questions it asks.
#include "core/db/dataset.h"
#include "core/util/inifile.h"
#include "posting/einvoice/earvefail.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/print/ldokprint.h"
#include "tests/posting/einvoice/earve_fixture.h"

#include <QDir>
#include <QFile>

namespace zq::test {

class EArveSendTest : public EArveTest {
protected:
    void SetUp() override {
        EArveTest::SetUp();
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
        print = std::make_unique<zq::posting::print::TLDokPrint>(services());
    }
    void TearDown() override {
        print.reset();
        EArveTest::TearDown();
    }
    QString eFolder() const { return documents + QStringLiteral("/e-arved/"); }
    // The run over the documents (in the order given) or over the first.
    int send(const std::vector<int>& ids, bool allRows, QString& fileName,
             zq::einvoice::EInvoiceSendMode mode = zq::einvoice::EInvoiceSendMode::File) {
        QStringList list;
        for (int id : ids)
            list << QString::number(id);
        // Keeps the run in the order of ids: 7 and 3 give CASE H.L_DOK_HEAD_ID WHEN 7 THEN 0 WHEN
        // 3 THEN 1, closed by the END in the query. Without it the database may return the rows in
        // any order.
        QString order = QStringLiteral("CASE H.L_DOK_HEAD_ID");
        for (size_t i = 0; i < ids.size(); ++i)
            order += QStringLiteral(" WHEN %1 THEN %2").arg(ids[i]).arg(i);
        auto rows = printRows(
            QStringLiteral("WHERE H.L_DOK_HEAD_ID IN (%1) ORDER BY %2 END").arg(list.join(u','), order));
        zq::einvoice::EInvoiceSendServices s{static_cast<zq::ledger::TdmZQMainData&>(*dm), *ladu, *print,
                                             [this](zq::db::DataSet& accounts) {
                                                 // Answers in place of the operator: counts the
                                                 // question, notes how many accounts were offered and
                                                 // returns the preset id.
                                                 ++choices;
                                                 choiceRows = accounts.recordCount();
                                                 return chosenAccount;
                                             },
                                             QDate(2021, 12, 15)};
        s.channels = channels;
        s.useRelay = useRelay;
        s.relayCaFile = relayCaFile;
        return zq::einvoice::SaadaEArved(s, *rows, mode, fileName, allRows);
    }
    int logRows() {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_LOG WHERE TOIMING = 6"))
            .toInt();
    }
    QStringList filesWritten() const { return QDir(eFolder()).entryList(QDir::Files); }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString documents;
    std::unique_ptr<zq::posting::print::TLDokPrint> print;
    int choices = 0;
    int choiceRows = 0;
    int chosenAccount = 0;
    // The operator modes.
    zq::einvoice::EInvoiceChannels* channels = nullptr;
    bool useRelay = false;
    QString relayCaFile;
};

} // namespace zq::test
