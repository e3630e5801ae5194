#pragma once

#include "core/util/error.h"
#include "core/util/json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Records that read themselves from JSON text and write themselves as
// indented JSON text. A record derives from TE_JsonMap, keeps its values in
// ordinary members and declares each of them once in its constructor (name,
// member, required); the declaration order is the order of reading and of
// writing. Parsing is the JSON wrapper's, formatting the JSON text
// functions'; nothing here catches, so values read before a failure stay.
// The texts of the failures are English: they reach users only inside the
// errors that the operator clients raise.
namespace zq::echannels {

using zq::util::TEJsonNode;
using zq::util::TEJsonWrapper;

// One indentation step of the written text.
inline const QString JsonIndentUnit = QStringLiteral("   ");

class TE_JsonBase {
public:
    TE_JsonBase(QString name, bool required);
    virtual ~TE_JsonBase();
    TE_JsonBase(const TE_JsonBase&) = delete;
    TE_JsonBase& operator=(const TE_JsonBase&) = delete;

    virtual void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) = 0;
    // Appends the object's lines; each of its own lines starts with indent,
    // and the last ends with "," when a sibling follows (more).
    virtual void Serialise(QStringList& lines, const QString& indent, bool more) = 0;
    virtual void Clear() = 0;

    const QString& GetName() const { return Name; }
    bool GetRequired() const { return Required; }
    void SetRequired(bool required) { Required = required; }

protected:
    QString Name; // empty: the node itself
    bool Required;
};

// A member bound to a variable of the record; it never owns its target.
class TE_BaseMapedField : public TE_JsonBase {
public:
    using TE_JsonBase::TE_JsonBase;
    void Serialise(QStringList& lines, const QString& indent, bool more) override;
    virtual QString FormatLine(const QString& indent, bool more) const = 0;
};

class TE_BaseMapedInt : public TE_BaseMapedField {
public:
    TE_BaseMapedInt(QString name, int* target, bool required);
    void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) override;
    void Clear() override;
    QString FormatLine(const QString& indent, bool more) const override;

private:
    int* Target;
};

class TE_BaseMapedBool : public TE_BaseMapedField {
public:
    TE_BaseMapedBool(QString name, bool* target, bool required);
    void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) override;
    void Clear() override;
    QString FormatLine(const QString& indent, bool more) const override;

private:
    bool* Target;
};

class TE_BaseMapedString : public TE_BaseMapedField {
public:
    TE_BaseMapedString(QString name, QString* target, bool required);
    void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) override;
    void Clear() override;
    QString FormatLine(const QString& indent, bool more) const override;

private:
    QString* Target;
};

// The names of an exclusion text: items separated by commas and blanks, an
// item may stand in double quotes (a doubled quote inside is one quote).
QStringList SplitJsonExcludedNames(const QString& excluded);

// Raises the "root-element" refusals of the text forms.
void CheckJsonRootForReading(bool root);
void CheckJsonRootForWriting(bool root);

// A record. Its name is empty and Root set: it reads the node it is given
// and, written as a root, empties the line list first.
class TE_JsonMap : public TE_JsonBase {
public:
    explicit TE_JsonMap(bool required = true);
    ~TE_JsonMap() override;

    void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) override;
    void Serialise(QStringList& lines, const QString& indent, bool more) override;
    void Clear() override;
    virtual void SerialiseRoot(QStringList& lines);
    // excluded: the names of members to leave untouched (see
    // SplitJsonExcludedNames), compared without regard to case.
    virtual void DeserialiseExcept(const TEJsonWrapper& wrapper, const TEJsonNode* node,
                                   const QString& excluded);
    virtual void DeserialiseLines(const QStringList& lines);
    virtual void DeserialiseLinesExcept(const QStringList& lines, const QString& excluded);
    virtual void DeserialiseText(const QString& text);
    virtual void DeserialiseTextExcept(const QString& text, const QString& excluded);
    virtual void SetRoot(bool root) { Root = root; }
    bool IsRoot() const { return Root; }

    // The map takes the field over; its 0-based position comes back.
    int AddField(std::unique_ptr<TE_JsonBase> field, bool required);
    int MapInt(const QString& name, int& target, bool required);
    int MapBool(const QString& name, bool& target, bool required);
    int MapString(const QString& name, QString& target, bool required);

protected:
    std::vector<std::unique_ptr<TE_JsonBase>> Fields;
    bool Root = true;
};

// A JSON array of records of type T (a TE_JsonMap). The item list is
// supplied by whoever builds the list (SetItems) and outlives it; the list
// owns the items in it: Clear destroys them.
template <class T> class TE_JsonMappedList : public TE_JsonBase {
public:
    using ItemList = std::vector<std::unique_ptr<T>>;

    TE_JsonMappedList(QString name, bool required)
        : TE_JsonBase(std::move(name), required) {}

    void SetItems(ItemList* items) { Items = items; }
    int Count() const { return Items ? int(Items->size()) : 0; }

    void Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) override {
        DeserialiseExcept(wrapper, node, QString());
    }
    void Clear() override {
        if (Items)
            Items->clear();
    }
    // The excluded names apply to every item. An item that fails to read is
    // dropped and the failure passes on; the items before it stay.
    virtual void DeserialiseExcept(const TEJsonWrapper& wrapper, const TEJsonNode* node,
                                   const QString& excluded) {
        const TEJsonNode* array = Root ? node : TEJsonWrapper::FindPath(node, Name);
        if (!array)
            throw zq::util::EZQError(QStringLiteral("Element ") + Name + QStringLiteral(" not found"));
        if (array->Kind != zq::util::TEJsonKind::Array && array->Kind != zq::util::TEJsonKind::Null)
            throw zq::util::EZQError(QStringLiteral("Element ") + Name +
                                     QStringLiteral(" should be array or null"));
        Clear();
        if (!Items)
            throw zq::util::EZQError(QStringLiteral("Element ") + Name + QStringLiteral(" has no item list"));
        for (const TEJsonNode* e = array->FirstChild; e; e = e->NextSibling) {
            auto item = std::make_unique<T>();
            item->SetRoot(false);
            item->DeserialiseExcept(wrapper, e, excluded);
            Items->push_back(std::move(item));
        }
    }
    void Serialise(QStringList& lines, const QString& indent, bool more) override {
        if (!Name.isEmpty())
            lines << indent + u'"' + Name + QStringLiteral("\" :");
        lines << indent + u'[';
        const int n = Count();
        for (int i = 0; i < n; ++i) {
            T& item = *(*Items)[size_t(i)];
            item.SetRoot(false);
            item.Serialise(lines, indent + JsonIndentUnit, i < n - 1);
        }
        lines << indent + (more ? QStringLiteral("],") : QStringLiteral("]"));
    }
    // Appends the item, or a new T when none is given, and gives it back.
    virtual T* Add(std::unique_ptr<T> item = nullptr) {
        if (!item)
            item = std::make_unique<T>();
        T* added = item.get();
        if (!Items)
            throw zq::util::EZQError(QStringLiteral("Element ") + Name + QStringLiteral(" has no item list"));
        Items->push_back(std::move(item));
        return added;
    }

protected:
    ItemList* Items = nullptr;
    bool Root = false;
};

// A list that stands for the whole JSON text (or is its top array).
template <class T> class TE_JsonMappedRootList : public TE_JsonMappedList<T> {
public:
    TE_JsonMappedRootList(QString name, bool required)
        : TE_JsonMappedList<T>(std::move(name), required) {
        this->Root = true;
    }
    virtual void DeserialiseLines(const QStringList& lines) { DeserialiseLinesExcept(lines, QString()); }
    virtual void DeserialiseLinesExcept(const QStringList& lines, const QString& excluded) {
        CheckJsonRootForReading(this->Root);
        TEJsonWrapper wrapper;
        wrapper.ParseStrings(lines);
        this->DeserialiseExcept(wrapper, wrapper.Top(), excluded);
    }
    virtual void DeserialiseText(const QString& text) { DeserialiseTextExcept(text, QString()); }
    virtual void DeserialiseTextExcept(const QString& text, const QString& excluded) {
        DeserialiseLinesExcept(text.split(u'\n'), excluded);
    }
    virtual void SerialiseRoot(QStringList& lines) {
        CheckJsonRootForWriting(this->Root);
        this->Serialise(lines, QString(), false);
    }
};

// A root list that owns its item list.
template <class T> class TE_JsonMappedRootSelfContainedList : public TE_JsonMappedRootList<T> {
public:
    TE_JsonMappedRootSelfContainedList(QString name, bool required)
        : TE_JsonMappedRootList<T>(std::move(name), required) {
        this->SetItems(&m_own);
    }
    T& Item(int position) const {
        if (position < 0 || position >= int(m_own.size()))
            throw zq::util::EZQError(QStringLiteral("List index out of bounds"));
        return *m_own[size_t(position)];
    }

private:
    typename TE_JsonMappedList<T>::ItemList m_own;
};

} // namespace zq::echannels
