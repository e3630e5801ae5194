// The compiled-program cache of the formula evaluator.

#include "core/util/evaluator.h"

#include <QHashFunctions>

#include <unordered_map>

namespace zq::util {

namespace {

struct Key {
    QString text;
    char16_t chars[5];
    int first;
    int last;
    bool condition;

    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
        return qHashMulti(qHash(k.text), k.chars[0], k.chars[1], k.chars[2], k.chars[3], k.chars[4], k.first,
                          k.last, k.condition);
    }
};

struct Entry {
    EvalProgram program;
    quint64 lastUse;
};

} // namespace

struct EvalProgramCache::Impl {
    std::unordered_map<Key, Entry, KeyHash> programs;
    qsizetype chars = 0;
    quint64 clock = 0;
    // The last program found: a caller that evaluates one formula again
    // usually passes the same string, which is then recognised without
    // hashing it.
    const Key* lastKey = nullptr;
    Entry* lastEntry = nullptr;

    void evictOldest() {
        auto oldest = programs.begin();
        for (auto it = programs.begin(); it != programs.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        if (&oldest->first == lastKey) {
            lastKey = nullptr;
            lastEntry = nullptr;
        }
        chars -= oldest->first.text.size();
        programs.erase(oldest);
    }
};

EvalProgramCache::EvalProgramCache()
    : m_impl(std::make_unique<Impl>()) {}

EvalProgramCache::~EvalProgramCache() = default;

EvalProgram EvalProgramCache::expression(const QString& text, const EvalSyntax& syntax, int first, int last) {
    return find(text, syntax, first, last, false);
}

EvalProgram EvalProgramCache::condition(const QString& text, const EvalSyntax& syntax, int first, int last) {
    return find(text, syntax, first, last, true);
}

int EvalProgramCache::size() const {
    return static_cast<int>(m_impl->programs.size());
}

void EvalProgramCache::clear() {
    m_impl->programs.clear();
    m_impl->chars = 0;
    m_impl->lastKey = nullptr;
    m_impl->lastEntry = nullptr;
}

EvalProgramCache& EvalProgramCache::forThisThread() {
    static thread_local EvalProgramCache cache;
    return cache;
}

// Returns a copy of the program, never a reference into the cache: a
// callback of the evaluation may evaluate other formulas, which may push
// this one out.
EvalProgram EvalProgramCache::find(const QString& text, const EvalSyntax& syntax, int first, int last,
                                   bool condition) {
    Impl& d = *m_impl;
    const char16_t chars[5] = {syntax.decimalSeparator.unicode(), syntax.argumentSeparator.unicode(),
                               syntax.conditionalChar.unicode(), syntax.alternativeChar.unicode(),
                               syntax.dollarChar.unicode()};
    // A string that shares the kept string's buffer holds the same text:
    // the buffer is shared, so neither side can change it in place.
    if (d.lastKey && d.lastKey->text.isSharedWith(text) && d.lastKey->text.constData() == text.constData() &&
        d.lastKey->text.size() == text.size() && d.lastKey->first == first && d.lastKey->last == last &&
        d.lastKey->condition == condition && std::equal(chars, chars + 5, d.lastKey->chars)) {
        d.lastEntry->lastUse = ++d.clock;
        return d.lastEntry->program;
    }
    Key key{text, {chars[0], chars[1], chars[2], chars[3], chars[4]}, first, last, condition};
    auto it = d.programs.find(key);
    if (it == d.programs.end()) {
        EvalProgram program = condition ? EvalProgram::compileCondition(text, syntax, first, last)
                                        : EvalProgram::compileExpression(text, syntax, first, last);
        if (text.size() > kMaxTextChars)
            return program;
        while (!d.programs.empty() && (d.programs.size() >= static_cast<size_t>(kMaxPrograms) ||
                                       d.chars + text.size() > kMaxTextChars))
            d.evictOldest();
        d.chars += text.size();
        it = d.programs.emplace(std::move(key), Entry{std::move(program), 0}).first;
    }
    it->second.lastUse = ++d.clock;
    d.lastKey = &it->first;
    d.lastEntry = &it->second;
    return it->second.program;
}

} // namespace zq::util
