-- Local stand-in of the online registration service's database ("gridlane"): only the
-- tables and columns the import reads, and a few demo sales for the demo event (race
-- event 1, organiser account 'DEMO-GLR'). scripts/dev-db loads it into its own database.

CREATE TABLE usuarios (
  id INT NOT NULL AUTO_INCREMENT,
  nome VARCHAR(100),
  controleweb VARCHAR(45),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE eventos (
  id INT NOT NULL AUTO_INCREMENT,
  id_usuario INT NOT NULL,
  nome VARCHAR(150),
  data_evento DATE,
  crono_cod_evento INT,
  PRIMARY KEY (id),
  KEY idx_eventos_crono (crono_cod_evento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE categorias_evento (
  id INT NOT NULL AUTO_INCREMENT,
  id_evento INT NOT NULL,
  nome VARCHAR(100),
  cod_crono VARCHAR(20),
  crono_cod INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE pilotos (
  id INT NOT NULL AUTO_INCREMENT,
  nome VARCHAR(100),
  cpf VARCHAR(14),
  celular VARCHAR(20),
  apelido VARCHAR(30),
  cidade VARCHAR(80),
  uf CHAR(2),
  equipe VARCHAR(35),
  email VARCHAR(70),
  dt_nascimento DATE,
  num_carteira_piloto VARCHAR(15),
  venc_carteira_piloto DATE,
  dt_cad DATETIME DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE veiculos (
  id INT NOT NULL AUTO_INCREMENT,
  modelo VARCHAR(100),
  foto VARCHAR(255),
  num_adesivo VARCHAR(10),
  numAdesivo VARCHAR(10),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE vendas_inscricoes (
  id INT NOT NULL AUTO_INCREMENT,
  id_evento INT NOT NULL,
  id_veiculo INT NOT NULL,
  id_piloto INT NOT NULL,
  status_pagamento VARCHAR(20),
  PRIMARY KEY (id),
  KEY idx_vendas_evento (id_evento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE inscricoes (
  id INT NOT NULL AUTO_INCREMENT,
  id_venda INT NOT NULL,
  id_categoria_evento INT NOT NULL,
  valor DECIMAL(10,2),
  PRIMARY KEY (id),
  KEY idx_inscricoes_venda (id_venda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Demo sales: categories D12 (1), T9 (5) and L7 (7) of the demo championship.
INSERT INTO usuarios (id, nome, controleweb) VALUES (1, 'EQUIPE DEMO CRONOMETRAGEM', 'DEMO-GLR');
INSERT INTO eventos (id, id_usuario, nome, data_evento, crono_cod_evento) VALUES
(1, 1, 'ETAPA DEMO - ARRANCADA 201M', CURDATE(), 1);
INSERT INTO categorias_evento (id, id_evento, nome, cod_crono, crono_cod) VALUES
(1, 1, 'DIANTEIRA 12.0', 'D12', 1),
(2, 1, 'TRACAO TRASEIRA 9.0', 'T9', 5),
(3, 1, 'LIVRE 7.0', 'L7', 7);
INSERT INTO pilotos (id, nome, cpf, celular, apelido, cidade, uf, equipe, email) VALUES
(1, 'Renata Cristina Oliveira', '321.654.987-00', '(15) 99711-2233', 'Rena', 'Sorocaba', 'SP', 'Oliveira Racing', 'renata@example.com'),
(2, 'Thiago Martins Barbosa', '654.987.321-00', '(11) 98822-4455', NULL, 'Itu', 'SP', 'TMB Motorsport', 'thiago@example.com'),
(3, 'Fernanda Rocha', '987.321.654-00', '(19) 99933-6677', 'Fer', 'Campinas', 'SP', NULL, NULL),
(4, 'Gustavo Henrique Prado', '111.222.333-44', '(15) 99644-8899', NULL, 'Tatui', 'SP', 'Prado Preparações', NULL);
INSERT INTO veiculos (id, modelo, foto, num_adesivo, numAdesivo) VALUES
(1, 'Golf GTI MK7', NULL, '101', '101'),
(2, 'Opala SS 250-S', NULL, '102', NULL),
(3, 'Honda Civic Si', NULL, NULL, NULL),
(4, 'Chevette Turbo', NULL, '104', NULL);
INSERT INTO vendas_inscricoes (id, id_evento, id_veiculo, id_piloto, status_pagamento) VALUES
(1, 1, 1, 1, 'pago'),
(2, 1, 2, 2, 'pendente'),
(3, 1, 3, 3, 'pago'),
(4, 1, 4, 4, 'cancelado');
INSERT INTO inscricoes (id_venda, id_categoria_evento, valor) VALUES
(1, 1, 150.00), (1, 3, 100.00), (2, 2, 150.00), (3, 1, 150.00), (4, 3, 100.00);
