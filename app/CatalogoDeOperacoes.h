#pragma once
// The catalogue of every operation code the program tests: the main menu's and tool bar's codes,
// the codes a window or rule tests beyond its menu entry (entered beside that code with
// QRV_OPERACOES), and for each nine-digit window code N000 its register buttons N001 (Inclui),
// N002 (Altera) and N005 (Exclui). The first run registers the whole catalogue and grants it to the
// administrator's group; a test checks that every code a window carries is in it.
#include <QString>
#include <initializer_list>
#include <map>

namespace qrv::app {

struct OperacaoDoCatalogo {
    int codigo;
    const char* descricao;
};

// Enters codes into the catalogue (through QRV_OPERACOES, at program start).
bool RegistraOperacoes(std::initializer_list<OperacaoDoCatalogo> operacoes);

// The whole catalogue: code and description.
std::map<int, QString> CatalogoDeOperacoes();

}  // namespace qrv::app

#define QRV_OPERACOES_CONCAT_(a, b) a##b
#define QRV_OPERACOES_CONCAT(a, b) QRV_OPERACOES_CONCAT_(a, b)
#define QRV_OPERACOES(...)                                                                                 \
    namespace {                                                                                            \
    const bool QRV_OPERACOES_CONCAT(qrvOperacoesRegistradas_, __COUNTER__) = qrv::app::RegistraOperacoes(__VA_ARGS__); \
    }
