#pragma once
// The rescheduling of a plan contract's open invoices by agreement: the checks of a launch of new
// due dates over the ticked invoices, and the checks of the rows before the agreement is saved. Dates
// are compared as dates. No widgets: the rescheduling window calls these.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace qrv::acordos {

// The operation a launch gives its rows.
inline const QString kOperacaoNegociar = QStringLiteral("NEGOCIAR");

// One invoice row as the checks see it.
struct LinhaDoAgendamento {
    bool marcada = false;
    QDate vencimentoAtual;  // the invoice's current due date
    QDate novoVencimento;   // invalid until launched
    bool comOperacao = false;
};

// A refused launch or save: the message, and the row to show (-1: none).
struct RecusaDoAgendamento {
    QString texto;
    int linha = -1;
};

// Why a launch of `dataDigitada` (a "dd/mm/yyyy" text) over the ticked rows is refused, in the
// checks' order: nothing ticked, no valid date, a date before `hoje` or after `limite`, or a date
// that breaks the order of the new due dates already launched above or below a ticked row. Empty
// when it may go ahead, with the date in `data`.
std::optional<RecusaDoAgendamento> RecusaDoLancamento(const QList<LinhaDoAgendamento>& linhas, const QString& dataDigitada,
                                                       const QDate& hoje, const QDate& limite, QDate& data);

// Why the rows do not make an agreement on `hoje`, for the first row from the top that fails: an
// overdue invoice left out, an invoice of the current competence left out, or a new due date in the
// next competence while the list's last invoice is left out.
std::optional<RecusaDoAgendamento> RecusaDasLinhas(const QList<LinhaDoAgendamento>& linhas, const QDate& hoje);

}  // namespace qrv::acordos
