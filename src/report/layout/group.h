#pragma once

#include "report/layout/band.h"

#include <QObject>

#include <functional>
#include <utility>

namespace vorda::report {

class Pipeline;

// Rows of the report's pipeline that share the value of the break field, with
// a header before them and a footer after them.
class Group : public QObject {
    Q_OBJECT
public:
    Group(const QString& name, const QString& breakField, QObject* parent = nullptr);

    const QString& breakField() const { return breakField_; }
    Band& header() { return *header_; }
    Band& footer() { return *footer_; }

    // Each group starts on a fresh page (the first one too, unless the page is still empty).
    bool newPage() const { return newPage_; }
    void setNewPage(bool value) { newPage_ = value; }
    // The header prints again at the top of each further page of the same group.
    bool reprintHeaderOnNewPage() const { return reprintHeader_; }
    void setReprintHeaderOnNewPage(bool value) { reprintHeader_ = value; }
    // A group that does not fit in the rest of the column moves whole to the
    // next column or page; one taller than a whole column then splits from its top.
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool value) { keepTogether_ = value; }

    // The outline's entry for the group that starts at `row` of the report's
    // pipeline; without one the entry is the break value as printed.
    using OutlineCaption = std::function<QString(const Pipeline& pipeline, int row)>;
    const OutlineCaption& outlineCaption() const { return outlineCaption_; }
    void setOutlineCaption(OutlineCaption value) { outlineCaption_ = std::move(value); }

private:
    QString breakField_;
    Band* header_;
    Band* footer_;
    bool newPage_ = false;
    bool reprintHeader_ = false;
    bool keepTogether_ = false;
    OutlineCaption outlineCaption_;
};

} // namespace vorda::report
