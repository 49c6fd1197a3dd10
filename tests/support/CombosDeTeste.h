#pragma once
// Pick lists as a test drives and reads them.
#include <QComboBox>
#include <QStringList>

#include <stdexcept>

namespace teste {

// Chooses the item whose text is `texto` as the user would; a missing item fails the test loudly.
inline void escolhe(QComboBox* cbb, const QString& texto) {
    const int i = cbb->findText(texto);
    if (i < 0) throw std::runtime_error("no item " + texto.toStdString());
    cbb->setCurrentIndex(i);
}

// The texts of the list's items, in order.
inline QStringList itens(const QComboBox* cbb) {
    QStringList t;
    for (int i = 0; i < cbb->count(); ++i) t << cbb->itemText(i);
    return t;
}

}  // namespace teste
