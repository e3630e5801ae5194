#pragma once

#include <QString>
#include <QTranslator>

namespace zq::ui {

// Estonian for the texts Qt's own dialogs and widgets show (the standard
// buttons, the file, print, page-setup and preview dialogs, message-box
// details, the edit fields' context menus). Qt ships no Estonian catalogue,
// so the texts are a table of ours; it answers only Qt's own contexts (their
// names begin with "Q"), never the program's.
class TQtStandardTexts : public QTranslator {
    Q_OBJECT
public:
    explicit TQtStandardTexts(QObject* parent = nullptr);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs the standard texts for as long as it lives (a program's run).
class TQtStandardTextsScope {
public:
    TQtStandardTextsScope();
    ~TQtStandardTextsScope();
    TQtStandardTextsScope(const TQtStandardTextsScope&) = delete;
    TQtStandardTextsScope& operator=(const TQtStandardTextsScope&) = delete;

private:
    TQtStandardTexts m_texts;
    bool m_installed = false;
};

} // namespace zq::ui
