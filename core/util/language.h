#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace zq::util {

class TtlkLanguage;

// The program-wide language state. A language file (".lng") is a UTF-8 ini
// file (old Windows-1257 files are read too) with two sections:
//   [Messages]      Estonian text=translation   (what _() looks up)
//   [Translations]  Owner.Component.Property=translation   (what TtlkLanguage sets)
// A line break inside a text is written "~~". The owner's own properties use
// the owner's name as the component: "fmMain.fmMain.windowTitle".
//
// In base-file mode nothing is translated: every text that _() sees and every
// text of a loaded owner is collected, and saveBaseFile adds the ones the base
// file does not have yet (value = the Estonian text), so translators get a
// complete template.
//
// _() may be called from any thread; the rest belongs to the main thread.
class TtlkLanguageDispatcher {
public:
    static TtlkLanguageDispatcher& Instance();

    TtlkLanguageDispatcher(const TtlkLanguageDispatcher&) = delete;
    TtlkLanguageDispatcher& operator=(const TtlkLanguageDispatcher&) = delete;

    // Reads the file into memory. An empty path goes back to the built-in
    // Estonian texts; a file that does not exist raises EZQError.
    // The registered owners change only on UpdateClients.
    void SetLanguageFile(const QString& path);
    QString languageFile() const;

    void SetCreateBaseFile(bool on); // switching off saves what was collected
    bool createBaseFile() const;
    void setBaseFileName(const QString& path);
    QString BaseFileName() const;
    void saveBaseFile();

    // Every registered component translates its owner again.
    void UpdateClients();
    void Register(TtlkLanguage* client);
    void Unregister(TtlkLanguage* client);

    // What _() does: the translation from "Messages", or the text itself.
    // Blanks and line breaks around the text are kept around the translation.
    QString translateMessage(const QString& text);
    // The translation of one component property, when the file has one.
    std::optional<QString> componentText(const QString& key) const;
    void collectComponentText(const QString& key, const QString& text);

private:
    TtlkLanguageDispatcher() = default;
    ~TtlkLanguageDispatcher();

    using Entries = QList<std::pair<QString, QString>>;

    mutable QReadWriteLock m_lock;
    QString m_languageFile;
    QHash<QString, QString> m_messages;     // case-folded key -> translation
    QHash<QString, QString> m_translations; // case-folded key -> translation
    bool m_collecting = false;
    QString m_baseFile;
    Entries m_baseMessages;
    Entries m_baseTranslations;
    QSet<QString> m_seen; // case-folded "section/key" of everything collected
    QList<TtlkLanguage*> m_clients;
};

// The translation component of a window, frame or data module (tlkLanguage1):
// created as a child of its owner, it translates the properties "text",
// "title", "windowTitle", "toolTip" and "placeholderText" of the owner and of
// every named object below it, through Qt's property system. It does not go
// into an object that has a translation component of its own (a frame).
// Texts that the program's code has changed since the last translation are
// left alone; on a change of language the others go back to their Estonian
// texts when the new file has no entry for them.
class TtlkLanguage : public QObject {
    Q_OBJECT
public:
    explicit TtlkLanguage(QObject* owner);
    ~TtlkLanguage() override;

    // The owner calls this once it has built its children: translates, or in
    // base-file mode collects the texts.
    void Loaded();
    // Translates the owner again (UpdateClients calls this).
    void Translate();

    static const QList<QByteArray>& translatedProperties();

private:
    struct Slot {
        QPointer<QObject> object;
        QByteArray property;
        QString original; // the Estonian text as designed
        QString shown;    // what this component last set
        bool released = false;
    };
    QString ownerName() const;
    void Scan(QObject* object, bool isOwner);
    void scanObject(QObject* object, const QString& componentName);
    void Apply(bool collect);

    QHash<QString, Slot> m_slots; // by key "Owner.Component.Property"
    QList<QString> m_order;
};

} // namespace zq::util
