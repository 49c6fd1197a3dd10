#pragma once
// The seven kinds of pending acceptances of the sister programs, as data: what tells the windows of
// the family apart (notice type, the program the user is sent to, captions, texts, the query of the
// open items and the list's columns). One window class, TfrmPendencia, works from a description.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace qrv::db {
class Query;
}

namespace qrv::pendencias {

struct ColunaDePendencia {
    const char* titulo;
    int largura;  // 0: the list's default
    std::function<QString(const qrv::db::Query&)> valor;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// What a query of open items is run for.
struct ConsultaDePendencias {
    int idUsuario = 0;
    QDateTime agora;  // the server's "now"
};

struct DescricaoDePendencia {
    const char* classe;
    int tipoAviso;        // the notice type of the counter row
    const char* programa; // the sister program named in the texts (BRONDEL, DIVEN, LISVARO, AMBERIL)
    const char* legenda;  // window caption
    const char* titulo;   // lblTitulo
    const char* mensagem;          // lblMensagem with the number of open items as %1
    const char* mensagemDeProjeto; // lblMensagem as designed (kept in notify-only mode)
    const char* fechamento;        // the message before the program closes
    std::vector<ColunaDePendencia> colunas;  // the first is the item's caption
    const char* chave = nullptr;   // field kept as the item's data (nullptr: none)
    bool aparaSubitens = false;    // blanks and control characters around the sub-items removed
    bool caixasDeMarcar = false;   // check boxes on the items (nothing reads them), headers not clickable
    // Writes the query's SQL and binds its values: the open items of the user, each row with the
    // counter columns idBloqueio, qtVisto, qtBloqueia and qtBloqueiaParametro (parameter 9044, Null
    // when missing).
    std::function<void(qrv::db::Query&, const ConsultaDePendencias&)> monta;
};

// Every kind, in the order the main window runs them (notice types 1, 2, 3, 4, 5, 6, 8).
const std::vector<DescricaoDePendencia>& DescricoesDePendencia();

}  // namespace qrv::pendencias
