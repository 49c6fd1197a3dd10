#pragma once
// The funeral event (qrvEvento) with its deceased (qrvFalecido) or body member (qrvMembroCorpo): the
// record as the event register edits it, the parameters its write procedures take from it, and the
// reader of a row of the register's list. The procedures themselves (events/procedures/)
// write the event, the person and the drawer occupation together.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/qrvFalecido.h"
#include "records/qrvMembroCorpo.h"

#include <QDateTime>
#include <QString>

namespace qrv::eventos {

// The event as the register shows and edits it. Keys are 0 for none; the dates of birth and death are
// the masked texts "dd/mm/yyyy" (blank when empty); texts are as typed (trimmed when passed on).
struct DadosDoEvento {
    int idEvento = 0;
    QDateTime dtEvento;
    int idTipoEvento = 0;
    int idOS = 0;                  // the funeral home's service order (funOS.idOS)
    int idContrato = 0;
    int idContratoOrigem = 0;
    int idGaveta = 0;
    // Which person the event concerns: the deceased tab (false) or the member tab (true), and whether
    // the person is registered by the event or an existing one (idFalecidoMembro) is named.
    bool Membro = false;
    bool CadastraPessoa = false;
    int idFalecidoMembro = 0;
    int idTipoDocumentoEvento = 0;
    QString dsComentario;
    bool DesocupaGaveta = false;
    int idFunerariaPrestadora = 0;
    QString cdCaixaOssaria;
    QString cdCaixaOssariaDois;
    // The deceased with the death's documents, or the body member.
    qrv::registros::falecidos::DadosDoFalecido Falecido;
    qrv::registros::membros::DadosDoMembroCorpo MembroCorpo;
    // The burial book, on the event and its deceased.
    QString cdGuiaSepultamento;
    QString nnLivroSepultamento;
    QString nnOrdemSepultamento;
    QString nnPaginaSepultamento;
    // The saves counted when the event was read (see SPUqrvEventoCompleto2).
    int nnVersao = 0;
};

// Fills SPIqrvEventoCompleto: the deceased's fields go only with the deceased tab, the member's only
// with the member tab; a deceased without notary office gets the default one. A date of birth or
// death that is typed but is no date throws std::invalid_argument with the field's message.
void PreencheInsercao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario);
// Fills SPUqrvEventoCompleto2 (the update never changes the type, contract, occupation or a body
// member's data); unchosen burial type, kinship and religion pass the "none" row.
void PreencheAlteracao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario);
// Fills SPDqrvEvento2 with the event, its drawer and occupant and whether its type occupies a drawer.
void PreencheExclusao(qrv::db::StoredProc& sp, int idEvento, int idGaveta, bool OcupaGaveta, int idFalecido,
                      int idMembroCorpo);

// The event of the current row of the register's list (its event, deceased and member columns).
DadosDoEvento LeEventoDaLinha(const qrv::db::Query& linha);

}  // namespace qrv::eventos
