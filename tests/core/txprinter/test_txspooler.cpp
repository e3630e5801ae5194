// The text printer through the spooler: a private ippeveprinter on 127.0.0.1
// that the test starts (no DNS-SD) keeps every job's document, and the test
// compares its bytes.

#include "core/txprinter/txprinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zq::txprinter;

namespace {

class IppPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(ZQ_IPPEVEPRINTER))
            GTEST_SKIP() << "ippeveprinter (cups-ipp-utils) is not installed";
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        m_port = probe.serverPort();
        probe.close();
        QDir().mkpath(spool());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_PRELOAD", ZQ_NO_DNSSD);
        m_server.setProcessEnvironment(env);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(m_dir.filePath("ippeveprinter.log"));
        // "-c /bin/true" prints a job at once; "-k" keeps its document.
        m_server.start(ZQ_IPPEVEPRINTER,
                       {"-p", QString::number(m_port), "-n", "localhost", "-r", "off", "-k", "-c",
                        "/bin/true", "-d", spool(), "-f", "text/plain,application/vnd.cups-raw", "ZQ Test"});
        ASSERT_TRUE(m_server.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(200))
                return;
            QThread::msleep(100);
        }
        FAIL() << "ippeveprinter did not start";
    }
    void TearDown() override {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    QString spool() const { return m_dir.filePath("spool"); }
    QString uri() const { return QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(m_port); }

    // The documents the printer kept, in job order.
    QList<QByteArray> documents() const {
        QList<QByteArray> out;
        const QFileInfoList files = QDir(spool()).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& f : files) {
            if (f.suffix() == "prn") // what the print command made of it
                continue;
            QFile in(f.filePath());
            if (in.open(QIODevice::ReadOnly))
                out.append(in.readAll());
        }
        return out;
    }

    // job-state of every job the printer knows.
    QList<int> jobStates() const {
        QList<int> out;
        http_t* http = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                    5000, nullptr);
        if (!http)
            return out;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri().toUtf8().constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        ipp_t* response = cupsDoRequest(http, request, "/ipp/print");
        for (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM); a;
             a = ippFindNextAttribute(response, "job-state", IPP_TAG_ENUM))
            out.append(ippGetInteger(a, 0));
        ippDelete(response);
        httpClose(http);
        return out;
    }

    // The printer takes one job at a time: waits until every job ended.
    QList<int> waitForIdle() const {
        QElapsedTimer t;
        t.start();
        QList<int> states;
        do {
            states = jobStates();
            if (std::all_of(states.begin(), states.end(), [](int s) { return s >= IPP_JSTATE_CANCELED; }))
                break;
            QThread::msleep(50);
        } while (t.elapsed() < 20000);
        return states;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
};

} // namespace

TEST_F(IppPrinterTest, AJobSendsExactlyItsBytes) {
    struct Case {
        const char* dataType;
        bool lines;
        QByteArray expected;
    };
    const Case cases[] = {
        {"TEXT", true,
         "\x1b@Tere\r\n\xf0"
         "okk\r\n\r\n"}, // no zero bytes through the spooler
        {"RAW", false, "\x1b@AB"},
    };
    int jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        TTXPrinter p({}, {}, m_dir.filePath("txtprn.ini"));
        p.SetPrinterName(uri());
        p.PrinterDataType = c.dataType;
        p.EscCmdBefore = "#27#64";
        p.SetLinesAfter(1);
        if (c.lines)
            p.Print(QStringList{"Tere", "šokk"});
        else
            p.Print(QByteArray("AB"));
        ++jobs;
        EXPECT_EQ(waitForIdle(), QList<int>(jobs, IPP_JSTATE_COMPLETED));
        const QList<QByteArray> docs = documents();
        ASSERT_EQ(docs.size(), jobs) << QDir(spool()).entryList(QDir::Files).join(" ").toStdString();
        EXPECT_EQ(docs.last(), c.expected);
    }
}

TEST_F(IppPrinterTest, AJobThatFailsAfterItStartedIsCancelled) {
    TTXPrinter p({}, {}, m_dir.filePath("txtprn.ini"));
    p.SetPrinterName(uri());
    p.PrinterDataType = "image/png"; // the printer refuses the document
    EXPECT_THROW(p.Print(QByteArray("HALF")), ETXPrinterError);
    const QList<int> states = waitForIdle();
    ASSERT_EQ(states.size(), 1);
    EXPECT_TRUE(states[0] == IPP_JSTATE_CANCELED || states[0] == IPP_JSTATE_ABORTED) << states[0];
    EXPECT_TRUE(documents().isEmpty());
    // The printer stays usable.
    p.PrinterDataType = "TEXT";
    p.Print(QByteArray("WHOLE"));
    EXPECT_EQ(waitForIdle().value(0), IPP_JSTATE_COMPLETED); // newest first
    EXPECT_EQ(documents(), QList<QByteArray>{"WHOLE"});
}

TEST_F(IppPrinterTest, AnUnknownPrinterIsNamedInTheError) {
    TTXPrinter p({}, {}, m_dir.filePath("txtprn.ini"));
    p.SetPrinterName(QStringLiteral("ipp://127.0.0.1:%1/ipp/nosuch").arg(m_port));
    try {
        p.Print(QByteArray("x"));
        FAIL() << "printed";
    } catch (const ETXPrinterError& e) {
        EXPECT_TRUE(e.message().startsWith("Failed to open printer ipp://127.0.0.1:"))
            << e.message().toStdString();
    }
    EXPECT_TRUE(documents().isEmpty());
}
