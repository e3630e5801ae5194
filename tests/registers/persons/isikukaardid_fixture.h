#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "registers/persons/isikukaardid.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace zq::test {

// The demo company opened by the main data module with the person cards
// module made after it, as the payroll program makes them; register entries
// go to a folder of the test.
class IsikuKaardidTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        kaardid.reset();
        ZQFinanceTest::TearDown();
    }
    zq::persons::TdmIsikuKaardid& openKaardid() {
        open();
        kaardid = std::make_unique<zq::persons::TdmIsikuKaardid>(zq());
        kaardid->TorKataloog = torDir.path();
        return *kaardid;
    }
    // The MDI list positioned on the newest version of the card.
    zq::db::QueryDataSet& cardRow(int id) {
        zq::db::QueryDataSet& ds = kaardid->quIsikuKaardidMdi();
        if (!ds.isActive())
            ds.open();
        EXPECT_TRUE(ds.locate(QStringLiteral("I_K_ID"), id)) << id;
        return ds;
    }
    QStringList torFiles() const { return QDir(torDir.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray torFile(const QString& name) const {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // The record line of an entry file.
    QString torRecord(const QString& name) const {
        const QList<QByteArray> lines = torFile(name).split('\n');
        return lines.size() > 1 ? QString::fromUtf8(lines[1]).trimmed() : QString();
    }

    QTemporaryDir torDir;
    std::unique_ptr<zq::persons::TdmIsikuKaardid> kaardid;
};

} // namespace zq::test
