-- Every tunable number and text of the game. Read-only at run time, except the two debug
-- switches `Depurar` and `Comodin.Forzar`.
local Config = {}

local rgb = Color3.fromRGB

-- Teams, indexed by side (1, 2). `lado` is the end of the arena (sign of Z) where it starts.
Config.Equipos = {
	{
		id = "Vulcano",
		nave = "Nave Fénix",
		lado = 1,
		marca = "Bright red",
		color = rgb(200, 48, 38),
		oscuro = rgb(58, 34, 34),
		luz = rgb(255, 140, 40),
	},
	{
		id = "Glaciar",
		nave = "Nave Aurora",
		lado = -1,
		marca = "Bright blue",
		color = rgb(42, 104, 205),
		oscuro = rgb(30, 40, 62),
		luz = rgb(70, 225, 255),
	},
}

-- The lone player when the seated count is odd (side 3).
Config.Comodin = {
	Minimo = 3,
	Forzar = false,
	Vida = 2.4,
	Puntos = 400,
	Equipo = {
		id = "Comodín",
		nave = "",
		lado = 0,
		marca = "Royal purple",
		color = rgb(140, 60, 215),
		oscuro = rgb(46, 28, 66),
		luz = rgb(225, 120, 255),
	},
	Disfraz = { dura = 5, recarga = 15 },
	Fantasma = { lejos = 46, recarga = 7 },
	Robo = true,
	Misiones = { robot = 160, derribos = 2 },
	Revancha = { dura = 75, vida = 0.3, pega = 1.3 },
}

-- Sides 1 and 2 are teams; any other number is the wildcard.
function Config.equipo(bando)
	return Config.Equipos[bando] or Config.Comodin.Equipo
end

-- Crew roles; the position is the role number used on the wire and in unit names.
-- x, z, giro (degrees) and alto place the seat on the bridge (front is -Z).
Config.Roles = {
	{ id = "Capitan", arma = "martillo", zord = "León", tono = rgb(255, 196, 60), nombre = "Líder", icono = "👑",
		tarea = "Apoya a su equipo en todas las fases y no deja su puesto",
		x = 0, z = 0, giro = 0, alto = 1.2, habilidad = "Grito de guerra", carga = 45 },
	{ id = "Piloto", arma = "picos", zord = "Toro", tono = rgb(150, 96, 52), nombre = "Piloto", icono = "🦿",
		tarea = "Mueve el robot",
		x = -9, z = -16, giro = 0, alto = 0, habilidad = "Embestida", carga = 30 },
	{ id = "Combate", arma = "sierra", zord = "Lobo", tono = rgb(205, 214, 226), nombre = "Combate", icono = "👊",
		tarea = "Ataca con los dos brazos y usa la técnica",
		x = 9, z = -16, giro = 0, alto = 0, habilidad = "Golpe demoledor", carga = 35 },
	{ id = "Misiles", arma = "misiles", zord = "Rinoceronte", tono = rgb(120, 128, 142), nombre = "Misiles", icono = "🚀",
		tarea = "Maneja los lanzadores",
		x = -20, z = -6, giro = -25, alto = 0, habilidad = "Lluvia de misiles", carga = 45 },
	{ id = "Escudos", arma = "volteador", zord = "Tortuga", tono = rgb(72, 176, 96), nombre = "Escudos", icono = "🛡️",
		tarea = "Protege al robot",
		x = 20, z = -6, giro = 25, alto = 0, habilidad = "Escudo espejo", carga = 45 },
	{ id = "Ingenieria", arma = "tesla", zord = "Halcón", tono = rgb(250, 120, 190), nombre = "Ingeniería", icono = "⚡",
		tarea = "Reparte la energía",
		x = -20, z = 8, giro = -25, alto = 0, habilidad = "Sobrecarga", carga = 50 },
	{ id = "Sensores", arma = "laser", zord = "Murciélago", tono = rgb(140, 90, 220), nombre = "Sensores", icono = "📡",
		tarea = "Marca al rival y limpia la señal",
		x = 20, z = 8, giro = 25, alto = 0, habilidad = "Punto débil", carga = 35 },
	{ id = "Reparacion", arma = "fuego", zord = "Elefante", tono = rgb(90, 190, 190), nombre = "Reparación", icono = "🔧",
		tarea = "Arregla las averías",
		x = 0, z = 14, giro = 0, alto = 0, habilidad = "Nanobots", carga = 50 },
}
Config.RolPorId = {}
for numero, rol in Config.Roles do
	rol.numero = numero
	Config.RolPorId[rol.id] = rol
end

-- Formats, keyed by zords per robot. Each `zords` list names the roles whose robot parts that
-- zord brings; the first role gives the animal.
Config.Formatos = {
	[2] = {
		nombre = "Dúo · 2 por robot",
		escala = 0.86,
		zords = {
			{ "Capitan", "Piloto", "Escudos", "Reparacion" },
			{ "Combate", "Misiles", "Ingenieria", "Sensores" },
		},
		fuera = 1,
		blindaje = 2.5,
		escoltas = 2,
		defensa = 2,
		virus = 6,
	},
	[4] = {
		nombre = "Escuadra · 4 por robot",
		escala = 1,
		zords = {
			{ "Capitan", "Reparacion" },
			{ "Piloto", "Escudos" },
			{ "Combate", "Misiles" },
			{ "Ingenieria", "Sensores" },
		},
		fuera = 3,
		blindaje = 1.6,
		escoltas = 2,
		defensa = 3,
		virus = 10,
	},
	[8] = {
		nombre = "Coloso · 8 por robot",
		escala = 1.14,
		zords = {
			{ "Capitan" },
			{ "Piloto" },
			{ "Combate" },
			{ "Misiles" },
			{ "Escudos" },
			{ "Ingenieria" },
			{ "Sensores" },
			{ "Reparacion" },
		},
		fuera = 6,
		blindaje = 1,
		escoltas = 2,
		defensa = 4,
		virus = 16,
	},
}
Config.Tamanos = { 2, 4, 8 }

-- The leader's orders (robot attribute "Orden" indexes this list).
Config.Ordenes = {
	{ texto = "Esperen mi señal", pega = 1, recibe = 1, anda = 1, misiles = 1 },
	{ texto = "¡Al ataque!", pega = 1.25, recibe = 1.15, anda = 1, misiles = 1 },
	{ texto = "¡Defiendan!", pega = 0.85, recibe = 0.75, anda = 1, misiles = 1 },
	{ texto = "¡Muévanse!", pega = 0.95, recibe = 1, anda = 1.35, misiles = 1 },
	{ texto = "¡Todo a los misiles!", pega = 0.85, recibe = 1, anda = 0.9, misiles = 0.65 },
}

-- Energy routing (robot attribute "Energia" indexes this list).
Config.Energias = { "Equilibrada", "Piernas", "Puños", "Escudos", "Misiles" }

Config.Fases = {
	espera = { nombre = "Siéntate en un puesto para empezar", dura = 25 },
	tanques = {
		nombre = "ETAPA 1 · EL LABERINTO",
		dura = 90,
		meta = "Uno contra uno en tu sala. Cruza por el túnel, las puertas se abren con el tiempo y al final todos llegan a la plaza",
	},
	zords = {
		nombre = "ETAPA 2 · EL PISO ES LAVA",
		dura = 105,
		meta = "Peleas de dos contra dos en cada carril. Verde aguanta, roja se hunde; las rocas cubren y el agua no quema pero frena",
	},
	fusion = { nombre = "¡FUSIÓN!", dura = 8, meta = "Los zords se unen y forman al robot" },
	robots = {
		nombre = "ETAPA FINAL · ROBOTS",
		dura = 270,
		meta = "Cada quien maneja su parte del robot: usen sus habilidades y agarren el botín",
	},
	fin = { nombre = "FIN DE LA PELEA", dura = 12 },
}
Config.Siguiente = {
	espera = "tanques",
	tanques = "zords",
	zords = "fusion",
	fusion = "robots",
	robots = "fin",
	fin = "espera",
}

Config.Arena = {
	Radio = 420, -- the tank maze; a fence rises at its edge
	RadioGrande = 450, -- everything from stage 2 on
	Pilares = {}, -- free-standing pillars { x, z, radio }; the maze walls give cover instead
	AltoPilar = 24, -- shots below this height are blocked by cover
}

-- Vehicles.
Config.Reaparecer = 3.5
Config.Tanque = {
	Radio = 7,
	Vida = 85,
	Velocidad = 56,
	Giro = 2.8,
	Acelera = 3.5,
	Impulso = 2.1,
	DuraImpulso = 0.7,
	RecargaImpulso = 4,
}
Config.Zord = {
	Radio = 13,
	Vida = 230,
	Velocidad = 88,
	Giro = 3.8,
	Acelera = 8,
	Dano = 15,
	Recarga = 0.4,
	Alcance = 38,
	Combo = 1.2,
	Remate = { dano = 1.9, alcance = 1.15, empuja = 26, recarga = 0.9 },
	Salto = { dura = 0.9, recarga = 5, alcance = 36, dano = 24, aturde = 0.6, avance = 1 },
	Guardia = { dura = 1.2, recarga = 4, deja = 0.2, castigo = 0.9 },
	Furia = 1.1,
	Impulso = 2.2,
	DuraImpulso = 0.6,
	RecargaImpulso = 2.4,
	DanoImpulso = 24,
}
Config.Caza = {
	Radio = 8,
	Vida = 90,
	Velocidad = 80,
	Giro = 3.4,
	Acelera = 4,
	Altura = 62,
	Minima = 9,
	Maxima = 150,
	Inclina = 1.25,
	Recarga = 0.2,
	Alcance = 230,
	Dano = 6,
	Desvio = 40, -- degrees
	Robot = { vida = 1.2, parte = 3.2 },
	Interferir = 9,
	AlcanceInterferir = 150,
	Impulso = 1.9,
	DuraImpulso = 0.8,
	RecargaImpulso = 3,
	Esquiva = 0.7,
	RecargaEsquiva = 4,
	Recoge = 24,
	Barril = { vida = 85, parte = 60, velocidad = 120 },
}
Config.Chatarrero = {
	Radio = 6,
	Vida = 1000,
	Velocidad = 58,
	Giro = 3.6,
	Acelera = 6,
	Impulso = 2,
	DuraImpulso = 0.7,
	RecargaImpulso = 4,
}

-- Zord classes; terrestre has no `ataque` record and uses `Config.Zord`.
Config.Clases = {
	terrestre = {
		nombre = "Terrestre",
		icono = "🐾",
		texto = "Pelea de cerca: combo, salto que aplasta y guardia",
		salto = "🦘 Salto",
		guardia = "🛡️ Guardia",
		golpe = "🐾 Zarpazo",
	},
	aereo = {
		nombre = "Aéreo",
		icono = "🦅",
		texto = "Vuela sobre la lava mientras le dure la energía y cae en picada",
		salto = "🪽 Volar",
		guardia = "💨 Ráfaga",
		golpe = "🪶 Plumas",
		ataque = { alcance = 58, abierto = 35, dano = 11.5, recarga = 0.42, robot = 0.45 },
		Vuelo = { altura = 30, dura = 5, carga = 5, minimo = 30, rapidez = 1.2 },
		Picada = { dura = 0.5, recarga = 4, alcance = 33, dano = 30, aturde = 0.6, avance = 1.6 },
		Rafaga = { recarga = 4, alcance = 42, dano = 9, empuja = 34 },
	},
	apoyo = {
		nombre = "Apoyo",
		icono = "💚",
		texto = "Repara y protege a su equipo, y aguanta más la lava",
		salto = "💚 Reparar",
		guardia = "🔰 Cúpula",
		golpe = "🔮 Orbe",
		ataque = { alcance = 62, abierto = 40, dano = 13, recarga = 0.6, lento = 0.5, robot = 0.65 },
		Pulso = { recarga = 6, alcance = 52, cura = 35, propio = 0.5, puntos = 0.5 },
		Cupula = { recarga = 8, alcance = 48, dura = 2.6, deja = 0.4 },
		Lava = 0.5,
	},
}
Config.OrdenClases = { "terrestre", "aereo", "apoyo" }

-- Animals by role id: { health factor, speed factor, damage factor, class }.
Config.Zords = {
	Capitan = { 1, 1.03, 1.05, "terrestre" },
	Piloto = { 1.12, 1, 1, "terrestre" },
	Combate = { 0.92, 1.12, 1.05, "terrestre" },
	Misiles = { 1.18, 0.96, 1.05, "terrestre" },
	Sensores = { 0.9, 1.12, 1.05, "aereo" },
	Ingenieria = { 0.87, 1.18, 1, "aereo" },
	Reparacion = { 1.08, 1, 1.05, "apoyo" },
	Escudos = { 1.18, 0.96, 1, "apoyo" },
}

Config.Lider = {
	Refuerzo = { recarga = 9, cura = 0.3, cubre = 2.5, animo = 6, puntos = 0.4 },
	Animo = 1.25,
	Aura = { alcance = 95, pega = 1.12 },
	Rivalidad = 1.3,
	Caido = { animo = 8, puntos = 60 },
	Velocidad = 1.12,
	Nave = { vuelve = 8, repara = 16, cura = 0.025, alcance = 190, recarga = 11 },
}

-- Stage 2.
Config.Zona = { Radio = 26, Puntos = 5, Cambia = 18 }
Config.Lava = { Dano = 12, Cada = 0.4, Culpa = 4 }

Config.Bots = {
	Minimo = 4,
	Nivel = 2,
	Niveles = {
		{ nombre = "Fácil", reflejos = 0.5, dano = 0.7 },
		{ nombre = "Normal", reflejos = 1, dano = 1 },
		{ nombre = "Difícil", reflejos = 1.7, dano = 1.2 },
	},
	Nombres = {
		"Tuerca", "Chispa", "Bujía", "Pistón", "Rondana", "Turbina", "Fusible", "Engrane",
		"Remache", "Voltio", "Tornillo", "Bobina", "Resorte", "Cable", "Válvula", "Antena",
	},
}

-- Team 1 takes names 1-8 and team 2 names 9-16, by role number; the wildcard is "Comodín".
function Config.nombreBot(bando, rol)
	if bando == 3 then
		return "Comodín"
	end
	return Config.Bots.Nombres[(bando - 1) * 8 + rol]
end

Config.Virus = {
	Olas = { tanques = { 18, 48 }, zords = { 24, 60 } },
	Puntos = 30,
	Vida = { tanques = 14, zords = 30 },
	Velocidad = 24,
	Dano = 5,
	Cada = 0.9,
}

Config.Robot = {
	Inicio = 130,
	Vida = 3500,
	VidaExtra = 900,
	Velocidad = 20,
	VelocidadExtra = 30,
	Giro = 45, -- degrees per second
	Separacion = 56,
	Radio = 250,
	Alcance = 76,
	RecargaExtra = 0.74,
	Demoledor = 75,
	Salva = 6,
	DanoMisil = 13,
	RecargaSalva = 9,
	RecargaSalvaExtra = 6,
	Escudo = 0.25,
	Gasto = 16,
	Carga = 9,
	CargaExtra = 16,
}

-- Breakable parts; the position is the zord target index "Blanco".
Config.Partes = {
	{ id = "piernas", nombre = "Piernas", efecto = "El robot casi no camina" },
	{ id = "brazoD", nombre = "Brazo derecho", efecto = "Sin puño derecho" },
	{ id = "brazoI", nombre = "Brazo izquierdo", efecto = "Sin puño izquierdo" },
	{ id = "lanzadores", nombre = "Lanzadores", efecto = "Sin misiles" },
	{ id = "escudo", nombre = "Generador de escudo", efecto = "Sin escudo" },
}
Config.PuntoDebil = { radio = 5, parte = 3, vida = 1.4 }
Config.Reparar = { Cada = 1, Cuanto = 13, Funciona = 60 }

-- Loot: only the named role can pick it up, with its robot near.
Config.Botin = {
	{ id = "espada", rol = "Combate", nombre = "Plasma de combate", icono = "⚔️",
		texto = "Ataques mucho más fuertes 16 s" },
	{ id = "cohetes", rol = "Misiles", nombre = "Caja de cohetes", icono = "🧨",
		texto = "Salva doble al instante" },
	{ id = "propulsores", rol = "Piloto", nombre = "Propulsores", icono = "🥾",
		texto = "Camina más rápido 18 s y embestida lista" },
	{ id = "nucleo", rol = "Ingenieria", nombre = "Batería gigante", icono = "🔋",
		texto = "Carga de golpe las habilidades a la mitad" },
	{ id = "coraza", rol = "Escudos", nombre = "Coraza", icono = "🪨",
		texto = "Batería llena y menos daño 16 s" },
	{ id = "piezas", rol = "Reparacion", nombre = "Refacciones", icono = "🧰",
		texto = "Arregla todo y recupera vida" },
}
Config.BotinCada = { 12, 18 }
Config.BotinDura = 32
Config.BotinMaximo = 3
Config.BotinAlcance = 44

Config.Desacople = {
	Desde = 45,
	Diferencia = 0.12,
	Seguro = 100,
	Segundo = 35,
	Apuro = 0.4,
	Aguante = 0.1,
	Espera = 20,
	Dura = 30,
	DanoTanque = { vida = 7, parte = 20 },
	DanoZord = { vida = 12, parte = 22 },
	Barriles = 6,
	BarrilCada = 4,
	Interferencia = 5,
	GolpeRobot = 45,
}

-- Debug: phase jumps from the pause menu.
Config.Depurar = false
Config.Saltos = {
	"tanques", "zords", "fusion", "robots", "llegada", "duelo", "chatarra", "cabeza", "comodin", "revancha", "fin",
}

-- The leader's route; only the `desde` of "llegada" drives the schedule.
Config.Ruta = {
	{ id = "naves", desde = 0, nombre = "👑 Pelea de naves", meta = "Repara tu robot y caza la nave del líder rival" },
	{ id = "llegada", desde = 40, nombre = "👑 Al campo de fuerza", meta = "Tu nave te lleva a la plataforma del duelo" },
	{ id = "duelo", desde = 44, nombre = "👑 Duelo láser", meta = "Tres derribos ganan. Monta el Zelancito si aparece" },
	{ id = "chatarra", desde = 82, nombre = "👑 Desguace", meta = "Junta chatarra con tu robotito y llévala a tu robot" },
	{ id = "premio", desde = 136, nombre = "👑 Arma especial", meta = "Quien juntó más chatarra gana un arma" },
	{ id = "cabeza", desde = 140, nombre = "👑 En la cabeza del robot",
		meta = "Rayo de los ojos, drones, reparar con chatarra y quitar virus" },
}

Config.Duelo = {
	Dura = 38,
	Gana = 3,
	Centro = Vector3.new(0, 178, 0),
	Radio = 34,
	Premio = { vida = 0.12, segundos = 25 },
	Empuje = 70,
	AlcanceEmpuje = 9,
	RecargaEmpuje = 1.6,
	Vida = 100,
	Reaparece = 1.4,
	Laser = { dano = 20, recarga = 0.42, alcance = 75, cono = 0.5 },
	Zelancito = { aparece = 9, cada = 11, dura = 9, pega = 1.7, recibe = 0.5, rapidez = 1.25 },
}

Config.Chatarra = {
	Dura = 54,
	Inicio = 26,
	Maximo = 42,
	Cada = 1.1,
	Carga = 5,
	Recoge = 9,
	Entrega = 46,
	Dorada = { cada = 12, vale = 3 },
	Cura = 0.004,
	Iman = { alcance = 48, dura = 4, recarga = 10 },
	Chispa = { alcance = 24, recarga = 3, tira = 2, aturde = 0.8 },
	Radio = 300,
	Golpe = 2,
}

Config.ArmasLider = {
	{ id = "iman", icono = "🧲", nombre = "Imán colosal", texto = "Jala al rival, lo aturde y le pega",
		recarga = 24, dano = 110, aturde = 1.6 },
	{ id = "tuercas", icono = "🔩", nombre = "Lluvia de tuercas", texto = "Seis golpes de chatarra desde el cielo",
		recarga = 22, dano = 32, golpes = 6 },
	{ id = "prensa", icono = "🔨", nombre = "Prensa compactadora", texto = "Aplasta y rompe la parte más dañada",
		recarga = 28, dano = 150, parte = 45 },
	{ id = "enjambre", icono = "🐝", nombre = "Enjambre de drones", texto = "Drones que le disparan ocho segundos",
		recarga = 26, dano = 26, dura = 8 },
	{ id = "escudo", icono = "🛡️", nombre = "Escudo de chatarra", texto = "Recibes la mitad del daño diez segundos",
		recarga = 26, dura = 10 },
	{ id = "reciclador", icono = "♻️", nombre = "Rayo reciclador", texto = "Le quita vida y se la da a tu robot",
		recarga = 24, dano = 130 },
}
Config.ArmaLiderPorId = {}
for _, arma in Config.ArmasLider do
	Config.ArmaLiderPorId[arma.id] = arma
end

Config.Cabeza = {
	Ojos = { dano = 110, aturde = 0.8, recarga = 16 },
	Drones = { dano = 16, dura = 6, recarga = 22 },
	Reparar = { gasta = 6, cura = 0.04, parte = 35, recarga = 5 },
	Virus = { cada = 20, cuantos = 3, frena = 0.12, toca = 6, bot = 5 },
}

-- Where each team's ship floats (mirrored for team 2).
Config.Nave = { X = 260, Y = 112, Z = 505 }

-- string.upper leaves the accented letters alone; they are two-byte UTF-8 sequences.
local MAYUSCULAS = { ["á"] = "Á", ["é"] = "É", ["í"] = "Í", ["ó"] = "Ó", ["ú"] = "Ú", ["ñ"] = "Ñ", ["ü"] = "Ü" }

function Config.mayusculas(texto)
	return (string.gsub(string.upper(texto), "\195[\128-\191]", function(letra)
		return MAYUSCULAS[letra]
	end))
end

return Config
