#pragma once

#include <stdexcept>
#include <string>

namespace vorda::search {

// A position outside a fixed list (a grid's columns, a data set's fields).
class ListIndexError : public std::out_of_range {
public:
    explicit ListIndexError(int index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

} // namespace vorda::search
