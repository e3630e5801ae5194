#pragma once

#include "assets/act_ui/fmpvaktbaas.h"

namespace zq::assets {

// The acquisition act: creates the asset and its new components. A new
// act's window gives way to the asset card after its first save.
class TfmPvAktSoetus : public TfmPvAktBaas {
    Q_OBJECT
public:
    TfmPvAktSoetus(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner = nullptr);
    void SetState(zq::ui::TLDokState target, bool save) override;
    void UpdateButtons() override;
    void SetResourceFieldsEditable(bool editable) override;
    void dsPvAktiReadDataChange();
    void mnuUusKoopiaClick();
    // A new acquisition act of the shown one's figures, without asset and
    // components: saving it creates a new asset.
    TfmPvAktSoetus* MakeNewCopy();

protected:
    Valjad valjad() const override;
    void reaVahetus() override { dsPvAktiReadDataChange(); }

private:
    QAction* mnuUusKoopia = nullptr;
};

// The revaluation act: the current values beside the new ones.
class TfmPvAktYmberHindlus : public TfmPvAktBaas {
    Q_OBJECT
public:
    TfmPvAktYmberHindlus(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine,
                         QWidget* owner = nullptr);
    void SetResourceFieldsEditable(bool editable) override;

protected:
    Valjad valjad() const override;
};

// The write-off act: its components leave the books at its date.
class TfmPvAktMahaKandm : public TfmPvAktBaas {
    Q_OBJECT
public:
    TfmPvAktMahaKandm(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner = nullptr);

protected:
    Valjad valjad() const override;
};

// The depreciation act: the period's depreciation per component.
class TfmPvAktAmort : public TfmPvAktBaas {
    Q_OBJECT
public:
    TfmPvAktAmort(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner = nullptr);
    void SetResourceFieldsEditable(bool editable) override;

protected:
    Valjad valjad() const override;
};

// The window of the act's kind; none for a kind without one.
TfmPvAktBaas* LooAktiAken(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine,
                          QWidget* owner = nullptr);

} // namespace zq::assets
