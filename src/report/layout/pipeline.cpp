#include "report/layout/pipeline.h"

#include "data/client_data_set.h"

namespace vorda::report {

Pipeline::Pipeline(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

int Pipeline::rowCount() const {
    return dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
}

void Pipeline::moveTo(int row) {
    if (dataSet_ && dataSet_->active() && dataSet_->recNo() != row) dataSet_->moveTo(row);
}

QVariant Pipeline::fieldValue(const QString& fieldName) const {
    if (!dataSet_ || !dataSet_->active() || dataSet_->isEmpty()) return {};
    return dataSet_->fieldByName(fieldName).value();
}

QVariant Pipeline::valueAt(int row, const QString& fieldName) const {
    if (row < 0 || row >= rowCount()) return {};
    return dataSet_->valueAt(row, dataSet_->fieldByName(fieldName).index());
}

} // namespace vorda::report
