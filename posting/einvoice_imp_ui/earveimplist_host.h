#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zq::posting {
class TdmKanneDesktop;
}

namespace zq::einvoice_imp {

// What the received e-invoice window asks of the program that opens it; it
// outlives the window. Each answer is at first the desktop's own: its file
// dialogs over the window, its text viewer, browser and file handler, no
// entry window and no mapping rules.
class TEArveImpListHost {
public:
    // The invoice files to take in, from the folder given (the window's own
    // dialog starts at the demo's sample files when the folder is missing).
    virtual bool ChooseFiles(QWidget& window, const QString& folder, QStringList& names);
    // Where to save an attachment: the proposed path, the chosen one.
    virtual bool ChooseSaveFile(QWidget& window, const QString& proposed, QString& chosen);
    // An invoice's XML shown as text with the window's caption.
    virtual void ShowText(const QString& text, const QString& caption);
    // A saved attachment opened; false when it could not be.
    virtual bool OpenFile(const QString& path);
    virtual void OpenUrl(const QString& url);
    // The finance program's: the entry of a HEAD_ID in its window, and the
    // one window of the mapping rules.
    virtual void ShowKanne(int headId);
    virtual void ShowImportRules();
    // The entry window a journal posting run opened over its desktop; null
    // when none shows it.
    virtual QWidget* EntryWindowOf(zq::posting::TdmKanneDesktop& desktop);

protected:
    ~TEArveImpListHost() = default;
};

} // namespace zq::einvoice_imp
