#pragma once

#include "finance/statements_ui/fmbaasfil.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace zq::statements {

// The general-ledger filter: the base's rows plus project and contract
// ranges, a VAT code and a country, each with its only-unset box.
class TfmPeaFil : public TfmBaasFilAkVal, protected TEntryDimensionRows {
    Q_OBJECT
public:
    TfmPeaFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
              const QString& caption, const TReportParamMemory* memory = nullptr);

    TEntryDimensions entryDimensions() const { return values(); }

    bool HasPVKlass() override;
    bool HasRRmtp() override;

protected:
    void InitParamList() override;
};

// The sub-ledger and trial-balance filter: the general-ledger filter with
// the four classifier ranges and the choices to separate the currencies and
// to hide empty rows.
class TfmPeaFilVal : public TfmPeaFil {
    Q_OBJECT
public:
    TfmPeaFilVal(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                 const QString& caption, const TReportParamMemory* memory = nullptr);

    // "Eralda valuutad": each account split by the rows' currency.
    bool valEraldi() const;
    bool peidaNullid() const;

    bool HasKlassid() override;
    void cbValEraldiClick();

protected:
    void InitParamList() override;

private:
    QCheckBox* cbValEraldi = nullptr;
    QCheckBox* cbPeidaNullid = nullptr;
};

// The day-book filter: entry numbers, document type and numbers, project
// and contract ranges, VAT code, country, the order, the creation period and
// the creator; the period may stay open at the start.
class TfmPaeFil : public TfmBaasFil, protected TEntryDimensionRows {
    Q_OBJECT
public:
    TfmPaeFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
              const TReportParamMemory* memory = nullptr);

    QString kandeNrAlg() const;
    QString kandeNrLopp() const;
    QString dokTyyp() const;
    QString dokNrAlg() const;
    QString dokNrLopp() const;
    QString koostAlgus() const;
    QString koostLopp() const;
    QString koostaja() const;
    TEntryDimensions entryDimensions() const { return values(); }
    // 0 by entry date, 1 by entry number.
    int orderIndex() const;

    bool CheckParams(QStringList& messages) override;
    bool IsAlgusKuupRequired() override;
    bool HasPVKlass() override;
    bool HasRRmtp() override;

protected:
    void InitParamList() override;

private:
    QLineEdit* edP_KANDE_NR_ALG = nullptr;
    QLineEdit* edP_KANDE_NR_LOPP = nullptr;
    QLineEdit* ed_P_DOK_TYYP = nullptr;
    QLineEdit* ed_P_DOK_NR_ALG = nullptr;
    QLineEdit* ed_P_DOK_NR_LOPP = nullptr;
    QGroupBox* rgOrder = nullptr;
    QRadioButton* rbOrderKuup = nullptr;
    QRadioButton* rbOrderNr = nullptr;
    zq::db::TEditBtn* edKoostAlgus = nullptr;
    zq::db::TEditBtn* edKoostLopp = nullptr;
    QLineEdit* edKoostaja = nullptr;
};

} // namespace zq::statements
