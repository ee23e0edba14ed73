#pragma once

#include <QDialog>

namespace vorda::camara {

// The chill-chamber mapping report window.
class TF_RMapeamentoCamaraResfriamento2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamento2(QWidget* parent = nullptr);
};

} // namespace vorda::camara
