#pragma once
// What tells the small reference registers apart, as data: their table, caption controls, search
// columns, grid columns, first-list size, required-name messages and operation codes. One window
// class, TfrmCadReferencia, works from a description; each register is a thin class over it with
// its own Designer form. The table's procedures are SPI/SPU/SPD + the table's name; their parameters
// (widths included) come from the procedures' registered signatures.
#include "platform/ui/ModeloConsulta.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qrv::registers {

// How a data-page control fills its procedure parameter and is filled back from the list row.
enum class TipoDeCampo {
    Texto,    // an edit or memo (by objectName)
    Caixa,    // a check box: 1 when ticked
    Inteiro,  // TIntegerEdt
    Decimal,  // TFloatEdt
    Opcoes,   // a radio group: each item writes its own flag parameter (1 for the chosen one)
};

struct CampoDeReferencia {
    const char* controle;   // objectName on the register's form
    TipoDeCampo tipo;
    const char* parametro = nullptr;  // the procedure parameter (not for Opcoes)
    bool apara = true;                // texts: leading and trailing blanks removed before saving
    bool maiusculas = false;          // texts: typing turns into upper case
    // Opcoes: the flag parameter of each item, in item order; the item shown when the row has none
    // of the flags set (-1: no choice); the message when a choice is required (nullptr: optional);
    // which item a row with several flags set shows: the last one set, or the first.
    std::vector<const char*> parametrosDasOpcoes = {};
    int opcaoSemMarca = -1;
    const char* exigeEscolha = nullptr;
    bool primeiraMarcaVence = false;
};

enum class ModoDeBusca {
    Inicio,         // the column begins with the text
    QualquerParte,  // the text anywhere in the column
    Inteiro,        // the column equals the text read as a whole number
};

struct ColunaDeBusca {
    const char* legenda;  // item of "Localizar por:"
    const char* coluna;
    ModoDeBusca modo = ModoDeBusca::QualquerParte;
    bool apara = false;  // the search text trimmed first
};

struct ColunaDeGrade {
    const char* campo;   // field of the list query (a table column, or the alias of `expressao`)
    const char* titulo;
    int largura;
    qrv::ui::TFormatoColunaDbGrid formato = qrv::ui::TSemFormato;
    const char* expressao = nullptr;  // SQL of a computed column, selected as `campo`
};

// The duplicate-name check: "Não é permitido incluir <este>..." texts are built from three phrases
// of the register's noun ("esta Profissão", "uma Profissão", "a Profissão").
struct Duplicidade {
    const char* este;
    const char* um;
    const char* o;
    bool apara = false;  // the typed name and the stored one compared without blanks around them
};

struct DescricaoDeReferencia {
    const char* classe;  // the window class
    const char* tabela;  // table of the reference tables of the database
    const char* chave;   // its key column; the procedures' key parameter is "@" + the column
    std::vector<CampoDeReferencia> campos;  // in tab order; the first is the name
    std::vector<ColunaDeBusca> busca;
    std::vector<ColunaDeGrade> grade;
    int limite = 20;  // rows of the first list; 0: every row, kept filtered by the search text
    const char* nomeVazio = nullptr;  // message refusing an empty name (nullptr: no check)
    bool focaNomeRecusado = true;     // after that refusal the focus goes to the name
    const Duplicidade* duplicidade = nullptr;
    bool focoNoNome = true;           // Foco puts the focus on the name
    int codigoJanela = 0;
    int codigosBotoes[3] = {0, 0, 0};  // "&Inclui", "&Altera", "E&xclui"

    QString parametroDaChave() const { return QStringLiteral("@") + QLatin1String(chave); }
    // The table column a parameter writes, as the table's procedures list it (the field is read back
    // from it).
    QString colunaDoParametro(const char* parametro) const;
    QString colunaDe(const CampoDeReferencia& campo) const { return colunaDoParametro(campo.parametro); }
    // The key and the column of every field (each option's flag included), as the list reads them.
    QStringList colunas() const;
};

const std::vector<DescricaoDeReferencia>& DescricoesDeReferencia();
// The description of the window class `classe`; throws std::out_of_range for an unknown one.
const DescricaoDeReferencia& DescricaoDe(const QString& classe);

// The refusal of the duplicate-name check, when inserting (`inclusao`) or altering.
QString MensagemDeDuplicidade(const Duplicidade& d, bool inclusao);

}  // namespace qrv::registers
