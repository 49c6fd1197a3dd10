#pragma once
// Small shared record classes.
#include <QString>
#include <vector>

// One tracked control of a register window for its change history: the control's name, its value
// when the record was loaded, and the label used in the description (the control's tool tip).
class THistoricoAlteracaoTela {
public:
    QString Name;
    QString ValorAnterior;
    QString Historico;
};

// The snapshot a register window keeps while a record is loaded.
using TListaHistoricoAlteracao = std::vector<THistoricoAlteracaoTela>;

// A row ticked in the item-choice window: its caption and its key.
struct TItemEscolhido {
    QString Texto;
    int Chave = 0;
};
