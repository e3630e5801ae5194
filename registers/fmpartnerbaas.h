#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq::db {
class RadioGroupBinding;
class TDBEditBtn;
} // namespace zq::db

namespace zq::ui {
struct TWindowServices;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// What the two partner forms share: the partner type and the person data it
// enables, the web-account panel and its dialog, the labels that open the
// outside credit information, and the field look-up buttons. The rules of
// the partner row itself are the warehouse main data module's.
class TfmPartnerBaas : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // The stored ISIKU_TYYP of each item of "Tüüp": legal person, sole
    // proprietor, natural person.
    static const QStringList PartnerTypeValues;

    TfmPartnerBaas(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet, bool insert);
    ~TfmPartnerBaas() override;

    virtual void EnableIsikuAndmed(bool on);
    // The type rules; fromClick: the user clicked the radio group.
    void dbrgrPartnTyypClick(bool fromClick);
    void lblWebUidClick();
    void cbWebUidClick();
    void MainDataSourceDataChange(zq::db::Field* field);
    void lblNIMIClick(bool regNr);
    // The field look-up of a button edit: its list, forced, with no text.
    void fieldLookupClick(const QString& fieldName);
    // The address dialog on an address column and its parts; the row stays
    // in edit for the form's save.
    void dbedAADRBtnClick(const QString& fieldName);
    // The chosen item of "Tüüp", -1 when none is.
    int partnTyypIndex() const;
    bool webAccounts() const;

protected:
    zq::partners::TdmPartnerData& partners() const { return *m_partners; }
    zq::ui::TWindowServices& services() const { return m_services; }
    zq::db::DataSet* partner() const;
    // A labelled edit in the grid row; the edit is bound to the field.
    QLineEdit* addEdit(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                       QWidget* parent);
    zq::db::TDBEditBtn* addButtonEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                      const QString& field, QWidget* parent);
    // An address column: typed only when the user need not split addresses
    // into their parts, its button opens the address dialog.
    zq::db::TDBEditBtn* addAddressEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                       const QString& field, QWidget* parent);
    QCheckBox* addCheck(QGridLayout* grid, int row, int col, const QString& caption, const QString& field,
                        QWidget* parent);
    void buildTypeGroup(QWidget* parent, const QStringList& captions);
    void buildPersonGroup(QWidget* parent);
    void buildWebPanel(QWidget* parent);
    // The controls the type enables for a legal person, a sole proprietor
    // or none chosen (the VAT registration), and the subclass's own rules.
    QList<QWidget*> m_companyControls;
    virtual void applyTypeRules(int index) { Q_UNUSED(index); }
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;
    // Clicks on the link labels.
    bool eventFilter(QObject* watched, QEvent* event) override;

    zq::db::DataControls m_controls;
    QLabel* m_lastLabel = nullptr;

    QGroupBox* dbrgrPartnTyyp = nullptr;
    QList<QRadioButton*> partnTyypItems;
    QGroupBox* gbIsikuAndmed = nullptr;
    QLabel* lblNIMI = nullptr;
    QLabel* lblREGNR = nullptr;
    QFrame* panWebUid = nullptr;

private:
    QLabel* lblWebUid = nullptr;
    QCheckBox* cbWebUid = nullptr;

    zq::ui::TWindowServices& m_services;
    zq::partners::TdmPartnerData* m_partners;
    zq::db::RadioGroupBinding* m_typeBinding = nullptr;
};

} // namespace zq::registers
