#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zq::warehouse {

class TdmArtImp;
struct TArtImportDefaults;

// "Artiklite import: vaikeväärtused": the defaults that fill what an item
// import file leaves open, and "Alusta importi", which runs one import
// through the module and reports it. A completed run (or a cancelled file
// choice) closes the dialog; a run-ending failure leaves it open for
// another try.
class TfArtImportija : public QDialog {
    Q_OBJECT
public:
    TfArtImportija(TdmArtImp& dmArtImp, QWidget* owner = nullptr);
    ~TfArtImportija() override;

    // Presets the fields (the command's starting values).
    void ShowDefaults(const TArtImportDefaults& defaults);
    // The fields as defaults; an edit of the VAT special arrangement that is
    // no integer raises EZQError.
    TArtImportDefaults ReadDefaults() const;

    void btnAlustaImpClick();
    bool isRunning() const { return m_running; }

    // The file chooser and the reader's setup dialog of the program, over
    // this dialog (QFileDialog and the reader's own setup).
    static void InstallProgramDialogs(TdmArtImp& dmArtImp, QWidget* owner);

private:
    void runImport();

    QLineEdit* edPiltideKataloog = nullptr;
    QLineEdit* edParitolu = nullptr;
    QLineEdit* edValuuta = nullptr;
    QLineEdit* edTegevusala = nullptr;
    QCheckBox* cbLadustatud = nullptr;
    QLineEdit* edEMTAK = nullptr;
    QCheckBox* cbKirjutaArtNimiYle = nullptr;
    QLineEdit* edArtKmsEri = nullptr;
    QCheckBox* cbSetArtAvalik = nullptr;
    QCheckBox* cbSetArtAktiivne = nullptr;
    QLineEdit* edVaikimisiKmKood = nullptr;
    QPushButton* btnAlustaImp = nullptr;

    TdmArtImp& m_dm;
    // Set for the time of one press: a second press meanwhile does nothing.
    bool m_running = false;
};

} // namespace zq::warehouse
