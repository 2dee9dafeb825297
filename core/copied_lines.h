// Lines copied one after another into one buffer, each known by where it ends: a batch of
// a reader's lines kept past its next call, or handed to another thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vask {

template <class Char>
class CopiedLines {
public:
    void add(std::basic_string_view<Char> line) {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    void clear() {
        text_.clear();
        ends_.clear();
    }
    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // The units of all lines together.
    size_t units() const { return text_.size(); }
    std::basic_string_view<Char> line(size_t k) const {
        const size_t start = k == 0 ? 0 : ends_[k - 1];
        return std::basic_string_view<Char>(text_).substr(start, ends_[k] - start);
    }

private:
    std::basic_string<Char> text_;
    std::vector<size_t> ends_;
};

}  // namespace vask
