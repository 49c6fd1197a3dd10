#pragma once
// The reference registers over a fresh database: opens a register by its class name (as the main
// menu does), clicks its toolbar and fills its data page by the controls' names.
#include "app/windows/RegistroDeJanelas.h"
#include "registers/ufrmCadReferencia.h"
#include "support/TesteComBanco.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

class CadastroDeReferencia : public TesteComBanco {
protected:
    void TearDown() override {
        janela.reset();
        TesteComBanco::TearDown();
    }

    // Opens the register `classe` with the rights its toolbar asks for.
    TfrmCadReferencia& abre(const QString& classe);
    const qrv::registers::DescricaoDeReferencia& descricao() const { return janela->Descricao(); }
    QString tabela() const;
    QString colunaDoNome() const;
    QString chave() const;

    void clica(const char* botao) { janela->findChild<QToolButton*>(botao)->click(); }
    template <class W>
    W* controle(const char* nome) const {
        auto* w = janela->tbsDados->findChild<W*>(nome);
        if (!w) ADD_FAILURE() << "sem o controle " << nome;
        return w;
    }
    void digitaNome(const QString& nome);
    // Makes the choices a save requires (the event type's "Gavetas").
    void escolheObrigatorios();
    // Includes a record named `nome` through the window.
    void inclui(const QString& nome);
    void procura(const QString& texto, int coluna = 0);
    // The names the list shows, in order.
    QStringList nomesListados();
    // Text of grid cell (row, column).
    QString celula(int linha, int coluna) const;
    QString titulo(int coluna) const;
    // A row written straight into the table, with the given columns; returns its key.
    int insereDireto(const QString& nome, const QVariantMap& outras = {});

    std::unique_ptr<TfrmCadReferencia> janela;
};
