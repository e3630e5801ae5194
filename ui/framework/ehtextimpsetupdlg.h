#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace zq::ui {

class TEHTextFileImp;

// The setup dialog of a text import: a preview of the first 100 rows split
// into the columns the reader finds, the line end, record length, field and
// quote separators, first row and header row, and (advanced) the conversion
// settings. In fixed-width mode column boundaries are markers above the
// preview: a right click on the marker strip places one, a marker is dragged
// with the left button and removed with the right one. The dialog works on
// its own copy of the reader: OK copies the settings back, Cancel leaves the
// caller as it was.
class TEHTextImpSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxMarkers = 256;
    static constexpr int PreviewRows = 100;
    // The data starts this many character widths from the left; the row
    // number is drawn one character width from the left.
    static constexpr int DataMargin = 6;

    explicit TEHTextImpSetupDlg(QWidget* owner = nullptr);
    // A failure to open the working reader passes out of the constructor.
    TEHTextImpSetupDlg(QWidget* owner, TEHTextFileImp* callingReader);
    ~TEHTextImpSetupDlg() override;

    // True while the calling component is being designed: the open-file
    // button and the clipboard box are shown.
    bool DesignMode = false;

    TEHTextFileImp& workingReader() { return *m_working; }
    // Marker positions: character offsets from the start of the data.
    const std::vector<int>& markers() const { return m_markers; }
    int charWidth() const { return m_charWidth; }
    // The x of a character offset from the data start, in preview pixels.
    int markerX(int offset) const { return (offset + DataMargin) * m_charWidth; }

    void ReadFileSettings();
    void WriteFileSettings();
    void WriteConvertSettings();
    void SetFormCaption(const QString& fileName);
    // The conversion settings are shown only in the advanced setup.
    void showAdvanced(bool advanced);
    void OpenFileButtonClick();
    void OkButtonClick();

    // A new marker at a pixel x of the marker strip (fixed-width mode only);
    // false when the table is full or the mode has separators.
    bool addMarkerAt(int x);
    void removeMarker(int index);
    // Sends the markers to the working reader as its column boundaries.
    void SendMarkers();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QWidget* panMarkers = nullptr;
    QComboBox* LineEndCombo = nullptr;
    QComboBox* FieldSeparatorCombo = nullptr;
    QSpinBox* LineWidthRoll = nullptr; // edit and up-down in one
    QComboBox* StringSeparatorCombo = nullptr;
    QSpinBox* StartRowRoll = nullptr;
    QCheckBox* HeaderBox = nullptr;
    QCheckBox* AutoAnalyseBox = nullptr;
    QCheckBox* OemToAnsiBox = nullptr;
    QCheckBox* cbFromClipboard = nullptr;
    QPushButton* OpenFileButton = nullptr;
    QWidget* panAdvanced = nullptr;
    QComboBox* DateFormatCombo = nullptr;
    QLineEdit* CentLimitEdit = nullptr;
    QLineEdit* DateSepEdit = nullptr;
    QLineEdit* TimeSepEdit = nullptr;
    QLineEdit* DecSepEdit = nullptr;
    QLineEdit* ThouSepEdit = nullptr;
    QComboBox* TrueBox = nullptr;
    QComboBox* FalseBox = nullptr;
    QCheckBox* CheckForFalseBox = nullptr;
    QListWidget* FieldsBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void build();
    QFormLayout* buildSettings();
    QScrollArea* buildPreview();
    QWidget* buildAdvanced();
    void connectControls();
    void openFromCaller();
    void fillFields();
    void repaintPreview();
    void paintPreview();
    void measure();
    int snap(int x) const;
    void placeMarkerLabels();
    void clearMarkers();
    void headerChanged();
    void lineEndChanged();
    void separatorChanged();

    std::unique_ptr<TEHTextFileImp> m_working;
    QPointer<TEHTextFileImp> m_caller;
    int m_charWidth = 8;
    std::vector<int> m_markers;
    std::vector<QLabel*> m_markerLabels;
    int m_dragged = -1;
    bool m_filling = false;
};

// The reader's setup dialog: shows TEHTextImpSetupDlg modally for it and
// gives whether the user confirmed (the settings are then the reader's).
// The caption argument does not change the shown caption (the title rule
// does); advanced shows the conversion settings; design shows the open-file
// button and the clipboard box. The reader raises no events meanwhile.
bool ExecuteSetupDialog(TEHTextFileImp& reader, const QString& caption, bool advanced,
                        QWidget* owner = nullptr, bool design = false);

} // namespace zq::ui
