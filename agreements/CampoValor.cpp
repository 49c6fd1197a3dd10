/*
 * Sets up the decimal edits and converts between their text and Money.
 */
#include "agreements/CampoValor.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qrv::acordos {

void PreparaCampoValor(QLineEdit* edit) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The edit is the validator's parent and deletes it. The pattern also matches an empty text or
    // a lone minus.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]{0,15}(,[0-9]{0,2})?")), edit));
}

void MostraValor(QLineEdit* edit, Money valor) { edit->setText(valor.toPtBr(2, false)); }

Money LeValor(const QLineEdit* edit) { return Money::parsePtBr(edit->text()).value_or(Money()); }

}  // namespace qrv::acordos
