/*
 * Translates messages and the text properties of QObject trees from an ini language file, and can
 * instead collect the untranslated texts into a base file. The dispatcher returned by Instance
 * holds the lookup tables, the collected entries and the list of registered TtlkLanguage
 * components, guarded by m_lock. Each component scans its parent's object tree, remembers the
 * texts it found and asks the dispatcher for replacements. Loading a language file changes only
 * the tables; UpdateClients must be called afterwards for the registered components to show the
 * new texts.
 */
#include "core/util/language.h"

#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"

#include <QFileInfo>
#include <QVariant>

namespace zq::util {

namespace {

// Besides naming the ini sections, these two strings prefix the keys in m_seen, so the same key
// can be collected once for each section.
const QString kMessages = QStringLiteral("Messages");
const QString kTranslations = QStringLiteral("Translations");
const QString kBreak = QStringLiteral("~~");

QString encodeBreaks(QString text) {
    // The pair must be replaced first; otherwise "\r\n" would turn into two markers. All three
    // kinds of break come back from decodeBreaks as a single "\n".
    text.replace(QStringLiteral("\r\n"), kBreak);
    text.replace(u'\n', kBreak);
    text.replace(u'\r', kBreak);
    return text;
}

QString decodeBreaks(QString text) {
    return text.replace(kBreak, QStringLiteral("\n"));
}

QHash<QString, QString> toLookup(const QList<std::pair<QString, QString>>& pairs) {
    QHash<QString, QString> lookup;
    for (const auto& [key, value] : pairs) {
        const QString folded = key.toCaseFolded();
        // The first entry wins, as in any ini lookup; an empty value is "not translated yet".
        if (!value.isEmpty() && !lookup.contains(folded))
            lookup.insert(folded, value);
    }
    return lookup;
}

} // namespace

// ------------------------------------------------------------------ dispatcher

TtlkLanguageDispatcher& TtlkLanguageDispatcher::Instance() {
    static TtlkLanguageDispatcher dispatcher;
    return dispatcher;
}

TtlkLanguageDispatcher::~TtlkLanguageDispatcher() {
    try {
        // Entries still waiting are saved only if collecting is on. An exception must not leave a
        // destructor, as that would terminate the program.
        if (m_collecting)
            saveBaseFile();
    } catch (...) {
        // Nothing can be reported while the program ends.
    }
}

void TtlkLanguageDispatcher::SetLanguageFile(const QString& path) {
    // The tables are built in local variables before the lock is taken, so a missing file raises
    // with the previous language still in place, and readers do not wait for file access. An empty
    // path installs empty tables, which brings back the original texts.
    QHash<QString, QString> messages;
    QHash<QString, QString> translations;
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isFile())
            throw EZQError(_("Keelefaili ei leitud: %1").arg(path));
        const TUTF8MemIniFile ini(path);
        messages = toLookup(ini.readSectionPairs(kMessages));
        translations = toLookup(ini.readSectionPairs(kTranslations));
    }
    QWriteLocker lock(&m_lock);
    m_languageFile = path;
    m_messages = std::move(messages);
    m_translations = std::move(translations);
}

QString TtlkLanguageDispatcher::languageFile() const {
    QReadLocker lock(&m_lock);
    return m_languageFile;
}

void TtlkLanguageDispatcher::SetCreateBaseFile(bool on) {
    bool wasOn = false;
    {
        // The lock is held only for the switch itself, since saveBaseFile takes m_lock again.
        // Saving happens on the change from on to off, not on repeated calls with false.
        QWriteLocker lock(&m_lock);
        wasOn = m_collecting;
        m_collecting = on;
    }
    if (wasOn && !on)
        saveBaseFile();
}

bool TtlkLanguageDispatcher::createBaseFile() const {
    QReadLocker lock(&m_lock);
    return m_collecting;
}

void TtlkLanguageDispatcher::setBaseFileName(const QString& path) {
    QWriteLocker lock(&m_lock);
    m_baseFile = path;
}

QString TtlkLanguageDispatcher::BaseFileName() const {
    QReadLocker lock(&m_lock);
    return m_baseFile;
}

void TtlkLanguageDispatcher::saveBaseFile() {
    QString file;
    Entries messages;
    Entries translations;
    {
        // Works on copies so that the lock is free during file access, and other threads can go on
        // translating and collecting.
        QReadLocker lock(&m_lock);
        file = m_baseFile;
        messages = m_baseMessages;
        translations = m_baseTranslations;
    }
    if (messages.isEmpty() && translations.isEmpty())
        return;
    if (file.isEmpty())
        throw EZQError(_("Baaskeele faili nimi on määramata"));
    TUTF8MemIniFile ini(file);
    auto merge = [&ini](const QString& section, const Entries& entries) {
        // Keys already in the file are left alone, so translations entered there survive another
        // collecting run. The comparison ignores case, like the lookups.
        QSet<QString> present;
        for (const QString& key : ini.ReadSection(section))
            present.insert(key.toCaseFolded());
        for (const auto& [key, value] : entries) {
            if (!present.contains(key.toCaseFolded()))
                ini.WriteString(section, key, value);
        }
    };
    merge(kTranslations, translations);
    merge(kMessages, messages);
    ini.UpdateFile();
    QWriteLocker lock(&m_lock);
    // Removes only what was copied above. If 5 entries were copied and 2 more were appended during
    // the write, those 2 remain for the next save. qMin covers a list that has become shorter in
    // the meantime. The entries go only after UpdateFile, so an exception before this point keeps
    // them.
    m_baseMessages.remove(0, qMin(messages.size(), m_baseMessages.size()));
    m_baseTranslations.remove(0, qMin(translations.size(), m_baseTranslations.size()));
}

void TtlkLanguageDispatcher::UpdateClients() {
    // Translate takes m_lock again and can run code that creates or destroys components, so the
    // calls are made on a copy without the lock. A QPointer turns null when its component is
    // destroyed, which the loop below checks.
    QList<QPointer<TtlkLanguage>> clients;
    {
        QReadLocker lock(&m_lock);
        for (TtlkLanguage* c : m_clients)
            clients.append(c);
    }
    for (const QPointer<TtlkLanguage>& c : clients) {
        if (c)
            c->Translate();
    }
}

void TtlkLanguageDispatcher::Register(TtlkLanguage* client) {
    QWriteLocker lock(&m_lock);
    if (!m_clients.contains(client))
        m_clients.append(client);
}

void TtlkLanguageDispatcher::Unregister(TtlkLanguage* client) {
    QWriteLocker lock(&m_lock);
    m_clients.removeAll(client);
}

QString TtlkLanguageDispatcher::translateMessage(const QString& text) {
    // Finds the text without its outer white space, which is looked up alone and later put back: "
    // Save " is searched as "Save" and keeps its spaces around the translation.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    if (begin == end)
        return text;
    const QString key = encodeBreaks(text.mid(begin, end - begin));
    {
        QReadLocker lock(&m_lock);
        if (!m_collecting) {
            auto it = m_messages.constFind(key.toCaseFolded());
            // A form's label is its key with a colon ("DebKre:"): the key's
            // caption with the colon, unless the file captions it whole.
            QString colon;
            // The size test stops a lone ":" from becoming an empty key. For "Name :" the trimmed
            // key is "Name", and the result is its caption followed directly by the colon.
            if (it == m_messages.cend() && key.size() > 1 && key.endsWith(u':')) {
                it = m_messages.constFind(key.chopped(1).trimmed().toCaseFolded());
                colon = QStringLiteral(":");
            }
            if (it == m_messages.cend())
                return text;
            return text.left(begin) + decodeBreaks(*it) + colon + text.mid(end);
        }
    }
    QWriteLocker lock(&m_lock);
    const QString seenKey = kMessages + u'/' + key.toCaseFolded();
    // m_collecting is tested again because it may have changed between releasing the read lock and
    // getting the write lock. The text is recorded as its own value and returned untranslated.
    if (m_collecting && iniIdentIsWritable(key) && !m_seen.contains(seenKey)) {
        m_seen.insert(seenKey);
        m_baseMessages.append({key, key});
    }
    return text;
}

std::optional<QString> TtlkLanguageDispatcher::componentText(const QString& key) const {
    QReadLocker lock(&m_lock);
    const auto it = m_translations.constFind(key.toCaseFolded());
    // No value means there is no translation, including one left empty in the file, since toLookup
    // drops those. Apply then falls back to the original text.
    if (it == m_translations.cend())
        return std::nullopt;
    return decodeBreaks(*it);
}

void TtlkLanguageDispatcher::collectComponentText(const QString& key, const QString& text) {
    // Does not look at m_collecting; the caller decides whether to collect. Only the first text
    // for a key is recorded.
    QWriteLocker lock(&m_lock);
    const QString seenKey = kTranslations + u'/' + key.toCaseFolded();
    if (iniIdentIsWritable(key) && !m_seen.contains(seenKey)) {
        m_seen.insert(seenKey);
        m_baseTranslations.append({key, encodeBreaks(text)});
    }
}

// ------------------------------------------------------------------ component

TtlkLanguage::TtlkLanguage(QObject* owner)
    : QObject(owner) {
    // Construction only registers the component. Nothing is scanned until Loaded or Translate
    // runs, so the owner's children and their names should be in place by then.
    setObjectName(QStringLiteral("tlkLanguage1"));
    TtlkLanguageDispatcher::Instance().Register(this);
}

TtlkLanguage::~TtlkLanguage() {
    TtlkLanguageDispatcher::Instance().Unregister(this);
}

const QList<QByteArray>& TtlkLanguage::translatedProperties() {
    static const QList<QByteArray> names{"text", "title", "windowTitle", "toolTip", "placeholderText"};
    return names;
}

void TtlkLanguage::Loaded() {
    Apply(TtlkLanguageDispatcher::Instance().createBaseFile());
}

void TtlkLanguage::Translate() {
    Apply(TtlkLanguageDispatcher::Instance().createBaseFile());
}

// This name starts every key, so it has to stay the same between passes. The object name takes
// priority; without one, a class app::MainForm gives "MainForm".
QString TtlkLanguage::ownerName() const {
    QObject* owner = parent();
    if (!owner)
        return QString();
    if (!owner->objectName().isEmpty())
        return owner->objectName();
    // The class's own name without its namespace, as the language files know it.
    const QString className = QString::fromLatin1(owner->metaObject()->className());
    const qsizetype scope = className.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? className : className.mid(scope + 2);
}

void TtlkLanguage::scanObject(QObject* object, const QString& componentName) {
    const QString prefix = ownerName() + u'.' + componentName + u'.';
    for (const QByteArray& property : translatedProperties()) {
        const QVariant value = object->property(property.constData());
        // An object that lacks the property returns an invalid QVariant and is skipped here. Empty
        // texts are skipped too, but a later pass can still pick them up once they are filled.
        if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
            continue;
        const QString key = prefix + QString::fromLatin1(property);
        // An existing slot is never overwritten, so its original stays the first text seen, even
        // when a translation is on display. Of two objects with the same name, only the first gets
        // a slot.
        if (m_slots.contains(key))
            continue;
        m_slots.insert(key, Slot{object, property, value.toString(), value.toString()});
        m_order.append(key);
    }
}

void TtlkLanguage::Scan(QObject* object, bool isOwner) {
    // The owner uses its own name as the component name as well, giving keys such as
    // "MainForm.MainForm.windowTitle".
    if (isOwner)
        scanObject(object, ownerName());
    for (QObject* child : object->children()) {
        if (qobject_cast<TtlkLanguage*>(child))
            continue;
        // A child without a name gets no key, yet the scan still goes on to its children. A child
        // with its own TtlkLanguage has its own texts scanned here, but not those below it.
        if (!child->objectName().isEmpty())
            scanObject(child, child->objectName());
        // A frame with a component of its own translates its own children.
        if (!child->findChild<TtlkLanguage*>(QString(), Qt::FindDirectChildrenOnly))
            Scan(child, false);
    }
}

void TtlkLanguage::Apply(bool collect) {
    if (!parent())
        return;
    // Scanning on each pass picks up objects added since the last one; known keys keep their
    // slots.
    Scan(parent(), true);
    TtlkLanguageDispatcher& dispatcher = TtlkLanguageDispatcher::Instance();
    for (const QString& key : std::as_const(m_order)) {
        Slot& slot = m_slots[key];
        if (!slot.object)
            continue;
        if (collect) {
            // Collects the original and not the text on display, so the base file holds source
            // texts even while a translation is shown. This comes before the released check, so
            // released slots are collected too.
            dispatcher.collectComponentText(key, slot.original);
            continue;
        }
        if (slot.released)
            continue;
        const QString current = slot.object->property(slot.property.constData()).toString();
        // A text that differs from the last one set here is no longer touched. If "Open" was
        // translated to "Ava" and the property now reads "Open 3", the slot is released and later
        // language changes pass it by.
        if (current != slot.shown) {
            slot.released = true; // the program's code set this text
            continue;
        }
        const QString target = dispatcher.componentText(key).value_or(slot.original);
        if (target != current)
            slot.object->setProperty(slot.property.constData(), target);
        // Recorded even when nothing had to be set, because the next pass compares the property
        // with this value.
        slot.shown = target;
    }
}

} // namespace zq::util
