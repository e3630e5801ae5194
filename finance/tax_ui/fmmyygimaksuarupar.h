#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::tax {

// "Müügimaksud": the period and the presentation currency of the local
// sales-tax report. The values are remembered under the entry name the
// caller sets, in the company's settings file when the reports keep their
// values per company, else in the common one.
class TfmMyygiMaksuAruPar : public QDialog {
    Q_OBJECT
public:
    TfmMyygiMaksuAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner = nullptr);
    ~TfmMyygiMaksuAruPar() override;

    QString ParamEntry;
    QDate PerAlgus;
    QDate PerLopp;

    QString GetParamEntry() const { return ParamEntry; }
    QString GetParamStore() const;
    // From or into the list of name=value lines, or the settings file under
    // the entry name (nothing happens without one).
    void LoadParams(const QStringList* list);
    void SaveParams(QStringList* list);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);

    // The two dates read; a text that is no date raises and the dialog
    // stays open.
    void btOkClick();
    void edP_KUUP_ALGExit(zq::db::TEditBtn* edit);
    void edP_KUUP_ALGBtnClick(zq::db::TEditBtn* edit);

private:
    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QString m_esitusVal;
    zq::db::TEditBtn* edP_KUUP_ALG = nullptr;
    zq::db::TEditBtn* edP_KUUP_LOPP = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::tax
