#pragma once
// The event type (a row of qrvTipoEvento) as the event register and its pickers read it, and what its
// flags decide: which person tab the event uses and how, whether the death data apply, and when the
// drawer may be chosen. Plain functions, so the rules are tested without a window.
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

// One item of the event register's type combo.
class TTipoEvento {
public:
    int idTipoEvento = 0;
    QString nmTipoEvento;
    bool flCadastraFalecido = false;
    bool flCadastraMembro = false;
    bool flLocalizaFalecido = false;
    bool flLocalizaMembro = false;
    bool flOcupaGaveta = false;
    bool flDesocupaGaveta = false;
    bool flLiberaLacre = false;
    int idTipoGrupoEvento = 0;
    bool flNotificacao = false;
};

namespace qrv::eventos {

// Every event type, in key order.
std::vector<TTipoEvento> LeTiposDeEvento(qrv::db::Connection& con);
// The type `idTipoEvento`, or one with key 0 and no flag when there is none.
TTipoEvento LeTipoDeEvento(qrv::db::Connection& con, int idTipoEvento);

// Which person tab an event of the type fills and how: the first flag set, in the order
// flCadastraFalecido, flCadastraMembro, flLocalizaFalecido, flLocalizaMembro.
enum class UsoDaPessoa {
    Nenhum,              // none of the four: the tabs stay as they are
    CadastraFalecido,    // deceased tab, typed in
    CadastraMembro,      // member tab, typed in
    LocalizaFalecido,    // deceased tab, picked among the contract's dead
    LocalizaMembro,      // member tab, picked among the contract's members
};
UsoDaPessoa UsoDaPessoaDoTipo(const TTipoEvento& tipo);
inline bool UsaAbaDeFalecido(UsoDaPessoa uso) {
    return uso == UsoDaPessoa::CadastraFalecido || uso == UsoDaPessoa::LocalizaFalecido;
}
inline bool PessoaDigitada(UsoDaPessoa uso) {
    return uso == UsoDaPessoa::CadastraFalecido || uso == UsoDaPessoa::CadastraMembro;
}

// The death data apply unless the event concerns a body member.
bool MostraDadosDoObito(const TTipoEvento& tipo);

// The drawer controls as the type, the window's state and the right to change an event's drawer
// leave them.
struct EstadoDaGaveta {
    bool botaoVisivel = false;    // the drawer's picker button
    bool obitoHabilitado = false; // the "Dados do Óbito" page
};
// Browsing or searching: no button, death data disabled. Inserting, or altering with the right:
// the button for a drawer-occupying type. Otherwise no button, death data enabled.
EstadoDaGaveta EstadoDaGavetaDoTipo(const TTipoEvento& tipo, bool inserindo, bool alterando, bool AlteraGaveta);

}  // namespace qrv::eventos
