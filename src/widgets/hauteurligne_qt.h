// The lines of a list at a fixed height.
#pragma once

#include <QStyledItemDelegate>

namespace colonnix {

class HauteurLigne : public QStyledItemDelegate {
public:
    HauteurLigne(int hauteur, QObject* parent) : QStyledItemDelegate(parent), hauteur_(hauteur) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(hauteur_);
        return s;
    }

private:
    int hauteur_;
};

}  // namespace colonnix
