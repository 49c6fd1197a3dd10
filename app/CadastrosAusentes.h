#pragma once
// What a clerk registers, and where, when a list that a window needs is empty: the reference tables
// of this program have their register in the main menu; the sister programs' tables (payroll, the
// help-desk destinations, the group's payment forms) are filled by those programs, or by the import
// tool qrv-importa-csv where none of them shares the database (README).
#include <QString>

namespace qrv::app {

enum class CadastroAusente {
    TipoDeContrato,
    EstadoCivil,
    TipoDePagamento,
    FormaDePagamento,
    DestinoDeProtocolo,
    TipoDeAnexo,
    Funcionario,
};

// The message: what is missing and where it is registered.
QString MensagemDeCadastroAusente(CadastroAusente cadastro);

// Shows that message (information icon) when `itens` is 0 and says whether it did.
bool AvisaCadastroAusente(int itens, CadastroAusente cadastro);

}  // namespace qrv::app
