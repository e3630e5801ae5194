#pragma once

namespace zq::util {

// One level of a recursive-descent parser's nesting. Every level that can
// recurse holds one, so the depth is counted in one place; a level beyond
// the limit calls onTooDeep, which raises the parser's own error, before the
// recursion can exhaust the stack.
class NestingGuard {
public:
    template <class OnTooDeep>
    NestingGuard(int& depth, int limit, OnTooDeep&& onTooDeep)
        : m_depth(depth) {
        if (depth >= limit)
            onTooDeep();
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};

} // namespace zq::util
