#pragma once

#include "report/layout/elements.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace vorda::report {

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, ColumnFooter, PageFooter, Summary };

// A horizontal strip printed as a whole, with its elements in drawing order
// (later ones over earlier ones).
class Band : public QObject {
    Q_OBJECT
public:
    Band(BandKind kind, const QString& name, QObject* parent = nullptr);

    BandKind kind() const { return kind_; }

    double height() const { return height_; }  // millimetres, as designed
    void setHeight(double value) { height_ = value; }
    bool visible() const { return visible_; }
    void setVisible(bool value) { visible_ = value; }
    // A growing band is as high as its content (wrapped text, subreports);
    // a fixed one keeps its height and cuts what does not fit.
    bool growsWithContent() const { return grows_; }
    void setGrowsWithContent(bool value) { grows_ = value; }
    // Title and summary: start on a fresh page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool value) { newPage_ = value; }

    // Runs each time just before the band prints; it may change the band's
    // and any element's properties, and open or close data sets.
    void setBeforePrint(std::function<void(Band&)> handler) { beforePrint_ = std::move(handler); }
    void runBeforePrint() { if (beforePrint_) beforePrint_(*this); }

    // Adds an element of kind T (Box, Line, Text, DataField, Calculation,
    // SystemValue, Image, SubReport) at the end of the drawing order.
    template <class T>
    T& add(const QString& name) {
        auto* element = new T(name, this);  // owned by the band (Qt parent)
        elements_.push_back(element);
        return *element;
    }
    const std::vector<Element*>& elements() const { return elements_; }

private:
    BandKind kind_;
    double height_ = 0;
    bool visible_ = true;
    bool grows_ = false;
    bool newPage_ = false;
    std::function<void(Band&)> beforePrint_;
    std::vector<Element*> elements_;
};

} // namespace vorda::report
