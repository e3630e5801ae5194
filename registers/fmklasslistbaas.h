#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include "registers/register_list_search.h"
#include <memory>

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// What the fixed-asset and equity classifier lists share: a general list
// per chart of accounts in the central database and the company's own list
// that is kept by copying entries from it. The company list changes names,
// deletes and exports only for the administrator user; Lisa copies an entry
// chosen in the general list of the company's chart (asking before a name
// already there is overwritten). The general lists only choose.
class TfmKlassListBaas : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    struct Names {
        QString table, codeField, nameField;
        // The question's start for a code already copied: "Põhivara klassifikaator '".
        QString existsText;
    };
    TfmKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, Names names,
                     bool firma, QWidget* owner, zq::db::Transaction* trans, bool browse, int mode);

    // The company list (true) or a general one.
    bool Firma = false;
    // The chart whose general entries are listed: set by a caller before the
    // first query, else the open company's chart.
    QString KplaanId;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    void SetupEditButtons() override;
    void AddRecord() override;

    // The text of the code or of the name search.
    void setSearchCode(const QString& text);
    void setSearchName(const QString& text);

protected:
    // The condition of the code search edit; empty when it is empty.
    virtual CodeMatch codeMatch() const = 0;
    // The general list of the same kind, for choosing an entry to copy.
    virtual std::unique_ptr<TfmKlassListBaas> createGeneralList() = 0;
    void setGeneralCaption(const QString& caption);

    zq::ledger::TdmZQMainData& m_dm;
    Names m_names;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

private:
    void copyFromGeneral();
};

} // namespace zq::registers
