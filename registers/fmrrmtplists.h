#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QCheckBox;
class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The state-accounting code lists the state-accounting reports use: read
// only, searched by the exact code and a part of the name, the values
// handed back as stored.
class TfmRRmtpListBaas : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    struct Names {
        QString table, codeField, nameField, caption, objectName;
    };
    TfmRRmtpListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::db::DataSet& dataSet, Names names, QWidget* owner, zq::db::Transaction* trans,
                     int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    // No record window: Lisa and Muuda change nothing.
    void AddRecord() override {}
    int EditRecord() override { return 0; }
    int DeleteRecord() override { return 0; }
    void SetupEditButtons() override;
    // The search a picker opens the list with.
    void setSearchCode(const QString& text);
    void setSearchName(const QString& text);

protected:
    // The columns selected after the code and the name.
    virtual QStringList extraColumns() const { return {}; }
    // A further condition of the search; empty: none.
    virtual QString extraCondition() { return {}; }

    zq::ledger::TdmZQMainData& m_dm;
    Names m_names;
    QLineEdit* edNimi = nullptr;

private:
    QLineEdit* edKood = nullptr;
};

// "Riigi rmtp tegevusalad".
class TfmRRmtpTegAlad : public TfmRRmtpListBaas {
    Q_OBJECT
public:
    TfmRRmtpTegAlad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 1);
};

// "Riigi rmtp allikad".
class TfmRRmtpAllikad : public TfmRRmtpListBaas {
    Q_OBJECT
public:
    TfmRRmtpAllikad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 1);
};

// "Riigi rmtp rahavoo koodid".
class TfmRRmtpRvKoodid : public TfmRRmtpListBaas {
    Q_OBJECT
public:
    TfmRRmtpRvKoodid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 1);
};

// "Riigi rmtp tehingupartnerid", with the registry number and validity;
// "Ainult kehtivad" keeps the partners without an end or ending today or later.
class TfmRRmtpTehPartnerid : public TfmRRmtpListBaas {
    Q_OBJECT
public:
    TfmRRmtpTehPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                         QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 1);
    void RegisterSaveControls() override;

protected:
    QStringList extraColumns() const override;
    QString extraCondition() override;

private:
    QCheckBox* cbAinultKehtivad = nullptr;
};

// The menu's "Riigi raamatupidamine" lists: read-only on the main data
// module's base-data transaction.
void showRRmtpAllikad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showRRmtpTegAlad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showRRmtpRvKoodid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showRRmtpTehPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
