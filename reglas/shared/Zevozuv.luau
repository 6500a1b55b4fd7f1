-- The six giant-robot types. The position in `Lista` is the type's `numero`.
-- recibe: part of the damage that reaches it; anda: walking speed factor; firme: part of pushes
-- it resists; distancia: the bot pilot's preferred distance, times the base reach; desvia:
-- chance that an incoming robot missile is turned away (absent: never).
-- Attacks `I` (left, Q) and `D` (right, E): alcance times Config.Robot.Alcance, abierto in
-- degrees each side, impacto seconds to the hit, dura the animation length.
local Zevozuv = {}

local rgb = Color3.fromRGB

Zevozuv.Lista = {
	{
		id = "espada",
		nombre = "Kensei",
		icono = "⚔️",
		tono = rgb(236, 226, 205),
		metal = rgb(44, 40, 52),
		texto = "Espadachín de dos filos: corta los brazos del rival",
		recibe = 0.98,
		anda = 1,
		firme = 0,
		distancia = 0.95,
		I = { nombre = "Tajo corto", icono = "🗡️", anim = "tajo", dano = 17, alcance = 1.05, abierto = 45,
			recarga = 1.05, dura = 0.75, impacto = 0.33 },
		D = { nombre = "Corte katana", icono = "⚔️", anim = "vertical", dano = 27, alcance = 1.3, abierto = 28,
			recarga = 2.3, dura = 1, impacto = 0.46, parte = 10 },
		tecnica = { nombre = "Corte relámpago", icono = "⚡", texto = "Se lanza y corta tres veces",
			recarga = 20, alcance = 190, dura = 1.5, dano = 34 },
	},
	{
		id = "sumo",
		nombre = "Yokozuna",
		icono = "🏯",
		tono = rgb(240, 198, 150),
		metal = rgb(52, 46, 56),
		texto = "Enorme y pesado: casi nada lo mueve y empuja al rival contra el muro",
		recibe = 1.01,
		anda = 0.9,
		firme = 0.75,
		distancia = 0.85,
		I = { nombre = "Palmada", icono = "🖐️", anim = "palma", dano = 14, alcance = 1, abierto = 45,
			recarga = 1.1, dura = 0.75, impacto = 0.33, empuja = 45 },
		D = { nombre = "Empujón", icono = "🙌", anim = "empujon", dano = 19, alcance = 1.05, abierto = 45,
			recarga = 2.5, dura = 1, impacto = 0.42, empuja = 150 },
		tecnica = { nombre = "Carga de sumo", icono = "🏯", texto = "Embiste y lo arrastra hasta el muro",
			recarga = 20, alcance = 190, dura = 1.3, dano = 62 },
	},
	{
		id = "lanza",
		nombre = "Dragón",
		icono = "🔱",
		tono = rgb(214, 178, 84),
		metal = rgb(38, 52, 58),
		texto = "Lanza larga y rodela: pelea sin acercarse",
		recibe = 0.94,
		anda = 1,
		firme = 0.2,
		distancia = 1.5,
		I = { nombre = "Rodela", icono = "🛡️", anim = "palma", dano = 14, alcance = 1.05, abierto = 45,
			recarga = 1.15, dura = 0.75, impacto = 0.33, empuja = 70 },
		D = { nombre = "Estocada", icono = "🔱", anim = "estocada", dano = 27, alcance = 1.75, abierto = 18,
			recarga = 1.5, dura = 0.85, impacto = 0.36, cerca = 0.65 },
		tecnica = { nombre = "Jabalina", icono = "🔱", texto = "Le clava la lanza y casi no puede andar",
			recarga = 19, alcance = 330, dura = 1.3, dano = 78, parte = 25, lento = 4 },
	},
	{
		id = "metralleta",
		nombre = "Vendaval",
		icono = "🔫",
		tono = rgb(150, 162, 120),
		metal = rgb(46, 50, 44),
		texto = "Dispara desde lejos y barre de cerca",
		recibe = 0.97,
		anda = 1,
		firme = 0,
		distancia = 2.3,
		I = { nombre = "Ráfaga", icono = "🔫", anim = "disparo", dano = 20, alcance = 2.9, abierto = 26,
			recarga = 1.1, dura = 0.95, impacto = 0.45, tiros = 5 },
		D = { nombre = "Escopetazo", icono = "💥", anim = "disparo", dano = 29, alcance = 1.2, abierto = 40,
			recarga = 2.6, dura = 0.9, impacto = 0.36, empuja = 70, tiros = 7 },
		tecnica = { nombre = "Lluvia de plomo", icono = "🌪️", texto = "Tres segundos disparando sin parar",
			recarga = 22, alcance = 250, dura = 3, dano = 12, golpes = 12 },
	},
	{
		id = "iman",
		nombre = "Polaris",
		icono = "🧲",
		tono = rgb(150, 120, 235),
		metal = rgb(40, 38, 62),
		texto = "Jala al rival y desvía sus misiles",
		recibe = 1.04,
		anda = 1,
		firme = 0.2,
		distancia = 0.9,
		desvia = 0.35,
		I = { nombre = "Puño polar", icono = "👊", anim = "puno", dano = 15, alcance = 1, abierto = 40,
			recarga = 1.1, dura = 0.8, impacto = 0.36 },
		D = { nombre = "Gancho", icono = "🧲", anim = "gancho", dano = 20, alcance = 2.4, abierto = 30,
			recarga = 2.5, dura = 1, impacto = 0.42, jala = 190 },
		tecnica = { nombre = "Tormenta magnética", icono = "🌀", texto = "Lo atrae, lo aturde y le apaga escudo y misiles",
			recarga = 21, alcance = 230, dura = 1.5, dano = 64, apaga = 4.5, aturde = 1.2 },
	},
	{
		id = "condor",
		nombre = "Cóndor",
		icono = "🦅",
		tono = rgb(246, 246, 250),
		metal = rgb(36, 44, 66),
		texto = "El más rápido: entra, araña y cae del cielo",
		recibe = 1.01,
		anda = 1.4,
		firme = 0,
		distancia = 0.85,
		I = { nombre = "Garras", icono = "🐾", anim = "garra", dano = 15, alcance = 1, abierto = 50,
			recarga = 0.85, dura = 0.62, impacto = 0.27 },
		D = { nombre = "Garra voladora", icono = "🪽", anim = "garra", dano = 24, alcance = 1.25, abierto = 40,
			recarga = 2.3, dura = 0.85, impacto = 0.4, avanza = 110 },
		tecnica = { nombre = "Picado", icono = "☄️", texto = "Salta y le cae encima",
			recarga = 18, alcance = 330, dura = 1.5, dano = 88, aturde = 0.9 },
	},
}

Zevozuv.PorId = {}
for numero, tipo in Zevozuv.Lista do
	tipo.numero = numero
	tipo.I.lado = "I"
	tipo.D.lado = "D"
	Zevozuv.PorId[tipo.id] = tipo
end

-- A robot pushed into the ring wall faster than `velocidad` is hurt `dano` and stunned
-- `aturde`, at most once every `cada` seconds.
Zevozuv.Muro = { velocidad = 45, dano = 30, aturde = 0.6, cada = 6 }

return Zevozuv
