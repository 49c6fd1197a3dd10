#pragma once
// The inactivation of concession contracts and plot sales whose installments stay unpaid: the two
// limits (cntParametro 9048 and 9049), the candidates that reach them, and the batch that inactivates
// them all or none.
#include "records/qrvContrato.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qrv::contratos {

inline constexpr int kParametroParcelasManutencao = 9048;  // overdue maintenance installments
inline constexpr int kParametroParcelasJazigo = 9049;      // overdue plot-sale installments
using qrv::registros::chaves::kStatusInativo;
inline constexpr int kStatusAdimplenciaInativo = 8;

enum class TipoDeInativacao { Tudo, Manutencao, Vendas };  // the order of "Tipo "

struct CandidatoAInativacao {
    int idChave = 0;      // the contract's or the sale's key
    QString cdChave;      // its code
    QString nmPessoa;     // the holder, or the buyer (the typed buyer name of a sale without person)
    QString nmFilial;
    QString nmTipo;       // "Manutenção" or "Venda Jazigo"
    int QtdVencida = 0;
    QDate minVencida, MaxVencida;
};

// The active contracts (maintenance installments of their booklets) and active sales (their
// installments) with at least the limit of unpaid installments, not deleted, due before `hoje`; of
// the branch `idFilial` unless it is 0. Ordered by type, branch and code.
std::vector<CandidatoAInativacao> CandidatosAInativacao(qrv::db::Connection& con, TipoDeInativacao tipo, int idFilial,
                                                        const QDate& hoje);

// 1 for a contract, 2 for a sale ("VENDA" in the type's text).
int TipoDoCandidato(const QString& nmTipo);

// Inactivates every (key, type) in one transaction; a row the procedure refuses or a database error
// rolls back the whole batch and throws (the refusal as std::runtime_error).
void InativaRegistros(qrv::db::Connection& con, const std::vector<std::pair<int, int>>& registros, int idUsuario);

}  // namespace qrv::contratos
