-- The client's start-up and controls: it reads the scoreboard and the robots' attributes,
-- turns keys and buttons into requests through "Accion", and places the camera. It decides
-- nothing: the server checks every request again.
local Players = game:GetService("Players")
local RS = game:GetService("ReplicatedStorage")
local UIS = game:GetService("UserInputService")
local RunService = game:GetService("RunService")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))
local Camara = require(Cliente:WaitForChild("Camara"))

-- Client modules of later stages of the game; until they exist their calls do nothing.
local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Pantalla = opcional(Cliente, "Pantalla")
local Animador = opcional(Cliente, "Animador")
local Flota = opcional(Cliente, "Flota")
local Objetos = opcional(Cliente, "Objetos")
local Gigante = opcional(Cliente, "Gigante")
local Efectos = opcional(Cliente, "Efectos")
local Sonido = opcional(Cliente, "Sonido")
local Estadio = opcional(Cliente, "Estadio")
local Vuelo = opcional(Cliente, "Vuelo")
local Calidad = opcional(Cliente, "Calidad")
local Lava = opcional(Cliente, "Lava")
local Armas = opcional(Compartido, "Armas")

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local jugador = Players.LocalPlayer
local accion = RS:WaitForChild("Accion")
local carpetaRobots = workspace:WaitForChild("Robots")
workspace:WaitForChild("Naves")
workspace:WaitForChild("Arena")
local partida = RS:WaitForChild("Partida")

for _, modelo in carpetaRobots:GetChildren() do
	llamar(Animador, "agregar", modelo)
end
llamar(Estadio, "construir", workspace:FindFirstChild("Arena"))
llamar(Gigante, "construir", workspace:FindFirstChild("Arena"))
llamar(Lava, "construir", workspace:FindFirstChild("Arena"))
pcall(function()
	game:GetService("StarterGui"):SetCoreGuiEnabled(Enum.CoreGuiType.PlayerList, false)
end)

local controles = nil
do
	local scripts = jugador:FindFirstChild("PlayerScripts")
	local modulo = scripts and scripts:FindFirstChild("PlayerModule")
	if modulo then
		controles = require(modulo):GetControls()
	end
end

-- Key map: per group, action → keyboard key and label, gamepad button and label.
local TECLAS = {
	unidad = {
		{ "ataque", "Q", "Q o clic", "ButtonR2", "R2" },
		{ "impulso", "E", "E", "ButtonL2", "L2" },
		{ "especial", "F", "F", "ButtonR1", "R1" },
		{ "salto", "R", "R", "ButtonB", "B" },
		{ "guardia", "G", "G", "ButtonL1", "L1" },
		{ "apoyo", "C", "C", "ButtonX", "X" },
		{ "elegir", "T", "T", "DPadRight", "Cruceta →" },
		{ "otraNave", "X", "X", "ButtonY", "Y" },
		{ "subir", "B", "B", "ButtonL3", "L3" },
	},
	duelo = {
		{ "laser", "Q", "Q o clic", "ButtonR2", "R2" },
		{ "empujar", "E", "E", "ButtonL2", "L2" },
	},
	cabeza = {
		{ "ojos", "Q", "Q", "ButtonL1", "L1" },
		{ "drones", "E", "E", "ButtonR1", "R1" },
		{ "repararChatarra", "R", "R", "ButtonX", "X" },
		{ "armaLider", "T", "T", "ButtonY", "Y" },
		{ "quitarVirus", "F", "F", "ButtonB", "B" },
		{ "orden", "G", "G", "DPadUp", "Cruceta ↑" },
		{ "desacoplar", "B", "B", "ButtonL3", "L3" },
		{ "agarrar", "C", "C", "ButtonR2", "R2" },
	},
	robot = {
		{ "golpeI", "Q", "Q", "ButtonL1", "L1" },
		{ "golpeD", "E", "E", "ButtonR1", "R1" },
		{ "tecnica", "Space", "Espacio", "ButtonA", "A" },
		{ "misiles", "R", "R", "ButtonX", "X" },
		{ "escudo", "F", "F", "ButtonB", "B" },
		{ "energia", "T", "T", "ButtonY", "Y" },
		{ "orden", "G", "G", "DPadUp", "Cruceta ↑" },
		{ "libres", "X", "X", "ButtonSelect", "Select" },
		{ "armaRobot", "J", "J", "DPadRight", "Cruceta →" },
		{ "agarrar", "C", "C", "ButtonR2", "R2" },
		{ "reparar", "H", "H", "ButtonL2", "L2" },
		{ "escaneo", "Y", "Y", "ButtonR3", "R3" },
		{ "desacoplar", "B", "B", "ButtonL3", "L3" },
	},
	armeria = { { "otraArma", "N", "N", "DPadUp", "Cruceta ↑" } },
	clase = { { "otraClase", "U", "U", "DPadRight", "Cruceta →" } },
	hangar = { { "otroZelan", "K", "K", "ButtonSelect", "Select" } },
	siempre = {
		{ "sonido", "M", "M" },
		{ "vista", "V", "V", "DPadDown", "Cruceta ↓" },
		{ "levantarse", "Z", "Z", "DPadLeft", "Cruceta ←" },
	},
}

-- The robot actions of each role: sent only by the holder, with the role.
local ROL_DE = {
	golpeI = "Combate", golpeD = "Combate", tecnica = "Combate", misiles = "Misiles", escudo = "Escudos",
	energia = "Ingenieria", escaneo = "Sensores", reparar = "Reparacion", orden = "Capitan",
	desacoplar = "Capitan",
}

local DIGITOS = { One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8 }

local function buscarEn(grupo, nombre)
	for _, t in TECLAS[grupo] do
		if t[2] == nombre or t[4] == nombre then
			return t[1]
		end
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- What the local person is doing

local function ahora()
	return workspace:GetServerTimeNow()
end

local function fase()
	return partida:GetAttribute("Fase")
end

local function miBando()
	local team = jugador.Team
	if team == nil then
		return nil
	end
	for i, e in Config.Equipos do
		if e.nave == team.Name then
			return i
		end
	end
	return nil
end

local function robotDe(b)
	local e = b and Config.Equipos[b]
	return e and carpetaRobots:FindFirstChild(e.id) or nil
end

local function humano()
	local c = jugador.Character
	return c and c:FindFirstChildOfClass("Humanoid") or nil
end

local function asiento()
	local h = humano()
	return h and h.SeatPart or nil
end

local function sentado()
	return asiento() ~= nil
end

local function tengo(rol)
	local r = robotDe(miBando())
	return r ~= nil and r:GetAttribute("Rol" .. rol) == jugador.UserId
end

local function duelando()
	local id = jugador.UserId
	return partida:GetAttribute("Duelista1") == id or partida:GetAttribute("Duelista2") == id
end

-- One's own living vehicle: its public entry in "Unidades", or nil.
local function miUnidad()
	local unidades = partida:FindFirstChild("Unidades")
	if unidades == nil then
		return nil
	end
	for _, u in unidades:GetChildren() do
		if u:GetAttribute("Dueno") == jugador.UserId and (u:GetAttribute("Vida") or 0) > 0 then
			return u
		end
	end
	return nil
end

local function enviar(nombre, ...)
	accion:FireServer(nombre, ...)
end

local function avisar(texto)
	llamar(Pantalla, "avisar", texto)
end

local function temprana(f)
	return f == "tanques" or f == "zords"
end

local function grupo()
	if duelando() then
		return "duelo"
	end
	local f = fase()
	if miUnidad() ~= nil or temprana(f) then
		return "unidad"
	end
	if f == "robots" and jugador:GetAttribute("Lider") == true and partida:GetAttribute("Etapa") == "cabeza" then
		return "cabeza"
	end
	return "robot"
end

---------------------------------------------------------------------------------------------
-- Actions

local function habilidad(rol)
	local r = robotDe(miBando())
	if r == nil then
		return
	end
	local elegido = rol
	if elegido == nil then
		for _, x in Config.Roles do
			if tengo(x.id) then
				elegido = x.id
				break
			end
		end
	end
	if elegido == nil then
		return
	end
	if (r:GetAttribute("Carga_" .. elegido) or 0) >= 100 then
		enviar("habilidad", elegido)
	elseif rol ~= nil then
		avisar("Esa habilidad todavía se está cargando")
	end
end

-- One's class: the living zord's animal class, else the person's "Clase", else the class of
-- the seat role's animal.
local function claseActual()
	local u = miUnidad()
	if u and u:GetAttribute("Tipo") == "zord" then
		local r = Config.Roles[u:GetAttribute("Animal") or u:GetAttribute("Rol")]
		local animal = r and Config.Zords[r.id]
		if animal then
			return animal[4]
		end
	end
	local actual = jugador:GetAttribute("Clase")
	if actual == nil then
		local s = asiento()
		local rol = s and s:GetAttribute("Rol")
		local animal = rol and Config.Zords[rol]
		actual = animal and animal[4] or Config.OrdenClases[1]
	end
	return actual
end

local function otraClase()
	local i = table.find(Config.OrdenClases, claseActual()) or 0
	local nueva = Config.OrdenClases[i % #Config.OrdenClases + 1]
	local c = Config.Clases[nueva]
	enviar("clase", nueva)
	avisar(c.icono .. " " .. c.nombre .. ": " .. c.texto)
end

local function otroZelan()
	local b = miBando()
	local mio, rival = robotDe(b), robotDe(b and 3 - b)
	if mio == nil then
		return
	end
	local desde = jugador:GetAttribute("Zelan") or mio:GetAttribute("Zelan")
	local suyo = rival and rival:GetAttribute("Zelan")
	local i = 0
	for k, z in Zevozuv.Lista do
		if z.id == desde then
			i = k
		end
	end
	for paso = 1, #Zevozuv.Lista do
		local z = Zevozuv.Lista[(i + paso - 1) % #Zevozuv.Lista + 1]
		if z.id ~= suyo then
			enviar("zelan", z.id)
			return
		end
	end
end

local function otraArma()
	if Armas == nil or Armas.Lista == nil then
		return
	end
	-- One's weapon: the person's, else the vehicle's, else the seat role's, else the first.
	local propia = jugador:GetAttribute("Arma")
	if propia == nil then
		local u = miUnidad()
		propia = u and u:GetAttribute("Arma")
	end
	if propia == nil then
		local s = asiento()
		local rol = s and Config.RolPorId[s:GetAttribute("Rol")]
		propia = rol and rol.arma
	end
	propia = propia or Armas.Lista[1].id
	local ajenas = {}
	for _, p in Players:GetPlayers() do
		if p ~= jugador and p.Team == jugador.Team and p:GetAttribute("Arma") then
			ajenas[p:GetAttribute("Arma")] = true
		end
	end
	local i = 0
	for k, a in Armas.Lista do
		if a.id == propia then
			i = k
		end
	end
	for paso = 1, #Armas.Lista do
		local a = Armas.Lista[(i + paso - 1) % #Armas.Lista + 1]
		if not ajenas[a.id] then
			enviar("arma", a.id)
			return
		end
	end
end

local function usar(id)
	if id == "desacoplar" then
		local r = robotDe(miBando())
		if not (tengo("Capitan") and r and r:GetAttribute("Desacople") == "listo") then
			id = "subir"
		end
	end
	if id == "sonido" then
		local nombre = llamar(Sonido, "cambiar")
		if type(nombre) == "string" then
			avisar(nombre)
		end
		return
	elseif id == "bots" then
		enviar("bots")
		return
	elseif id == "empujar" then
		if duelando() then
			enviar("empujar")
		end
		return
	elseif id == "laser" then
		if duelando() then
			local mira = workspace.CurrentCamera.CFrame.LookVector
			enviar("laser", mira.X, mira.Z)
		end
		return
	elseif id == "quitarVirus" or id == "volverSilla" then
		enviar(jugador:GetAttribute("APie") ~= nil and "volverSilla" or "quitarVirus")
		return
	end
	if not sentado() then
		return
	end
	if id == "vista" then
		Camara.cambiar()
	elseif id == "levantarse" then
		if jugador:GetAttribute("Lider") == true and fase() ~= "espera" then
			avisar("👑 El líder no deja su puesto: tu equipo te necesita")
		else
			humano().Sit = false
		end
	elseif id == "otraClase" then
		otraClase()
	elseif (id == "ataque" or id == "salto") and Vuelo ~= nil and Vuelo.activo and Vuelo.punto then
		enviar(id, Vuelo.punto.X, Vuelo.punto.Y, Vuelo.punto.Z)
	elseif id == "agarrar" then
		local botin = Pantalla and Pantalla.botin
		if type(botin) == "table" and botin.rol then
			enviar("agarrar", botin.rol)
		end
	elseif ROL_DE[id] then
		if tengo(ROL_DE[id]) then
			enviar(id, ROL_DE[id])
		end
	else
		enviar(id)
	end
end

local function tocarRol(rol)
	if not sentado() then
		avisar("Primero siéntate en un puesto")
		return
	end
	local r = robotDe(miBando())
	local duenos = r and r:GetAttribute("Rol" .. rol)
	if fase() == "robots" and tengo(rol) then
		habilidad(rol)
	elseif asiento():GetAttribute("Rol") == rol then
		avisar("Este es tu asiento: usa Levantarse para dejarlo")
	elseif tengo(rol) then
		enviar("soltar", rol)
	elseif duenos ~= nil then
		avisar("Ese rol ya lo lleva alguien")
	else
		enviar("tomar", rol)
	end
end

-- Holding the attack: "ataque" again every 0.15 s (0.1 with the ship's sight), until the
-- input that started it (a key, or a press on the attack button) is released.
local repite = nil -- { tecla, entrada, proximo }

local function cadaRepite()
	return if Vuelo ~= nil and Vuelo.activo then 0.1 else 0.15
end

local function mantener(tecla, entrada)
	usar("ataque")
	repite = { tecla = tecla, entrada = entrada, proximo = ahora() + cadaRepite() }
end

if Pantalla ~= nil then
	Pantalla.alUsar = usar
	Pantalla.alVotar = function(n)
		enviar("votar", n)
	end
	Pantalla.alElegirArma = function(id)
		enviar("arma", id)
	end
	Pantalla.alElegirZelan = function(id)
		enviar("zelan", id)
	end
	Pantalla.alMantener = function(entrada)
		mantener(nil, entrada)
	end
	Pantalla.alTocarRol = tocarRol
end

---------------------------------------------------------------------------------------------
-- Keys

local function armaPermitida()
	local f = fase()
	return sentado() and (f == "espera" or (f == "tanques" and miUnidad() == nil))
end

local function clasePermitida()
	local f = fase()
	return sentado() and (f == "espera" or f == "tanques" or (f == "zords" and miUnidad() == nil))
end

UIS.InputBegan:Connect(function(entrada, usado)
	local nombre = entrada.KeyCode.Name
	local tipo = entrada.UserInputType.Name
	local f = fase()
	local enVehiculo = miUnidad() ~= nil

	-- 1. The technique.
	if (nombre == "Space" or nombre == "ButtonA") and (f == "robots" or f == "espera") and sentado()
		and not enVehiculo and tengo("Combate") and UIS:GetFocusedTextBox() == nil then
		local r = robotDe(miBando())
		local lista = r and (r:GetAttribute("ListaTecnica") or 0) <= ahora()
		if lista or nombre == "Space" then
			enviar("tecnica", "Combate")
			return
		end
	end
	-- 2. Abilities in the fight.
	if f == "robots" and sentado() and not enVehiculo then
		if nombre == "ButtonA" then
			local r = robotDe(miBando())
			for _, x in Config.Roles do
				if tengo(x.id) and r and (r:GetAttribute("Carga_" .. x.id) or 0) >= 100 then
					enviar("habilidad", x.id)
					return
				end
			end
		elseif DIGITOS[nombre] then
			local rol = Config.Roles[DIGITOS[nombre]].id
			if tengo(rol) then
				habilidad(rol)
			end
			return
		end
	end
	if usado then
		return
	end
	-- 3, 4, 5. Weapon, robot type and class choices.
	if buscarEn("armeria", nombre) and armaPermitida() then
		otraArma()
		return
	end
	if buscarEn("hangar", nombre) and f == "espera" and sentado() then
		otroZelan()
		return
	end
	if buscarEn("clase", nombre) and clasePermitida() then
		otraClase()
		return
	end
	-- 6. The group's key, or one that always works.
	local g = grupo()
	local id
	if tipo == "MouseButton1" then
		id = g == "duelo" and "laser" or (enVehiculo and "ataque" or nil)
	else
		id = buscarEn(g, nombre) or buscarEn("siempre", nombre)
	end
	if id == nil then
		return
	end
	if id == "ataque" then
		mantener(if tipo == "MouseButton1" then nil else nombre, entrada)
	else
		usar(id)
	end
end)

UIS.InputEnded:Connect(function(entrada)
	if repite and (entrada == repite.entrada or (repite.tecla ~= nil and entrada.KeyCode.Name == repite.tecla)) then
		repite = nil
	end
end)

UIS.WindowFocusReleased:Connect(function()
	repite = nil
end)

---------------------------------------------------------------------------------------------
-- Server events: announcements, notices, the crowd and the announcer

local ORO = Color3.fromRGB(255, 205, 70)
local VIRUS = Color3.fromRGB(150, 255, 70)
local BLANCO = Color3.fromRGB(255, 255, 255)
local ROJO = Color3.fromRGB(255, 100, 80)
local azarCliente = Random.new()

local PARTE_DICHA = {
	piernas = "las piernas",
	brazoD = "el brazo derecho",
	brazoI = "el brazo izquierdo",
	lanzadores = "los lanzadores",
	escudo = "el escudo",
}

local function anunciar(texto, color)
	llamar(Pantalla, "anunciar", texto, color, 3)
end

local function luzDe(b)
	return Config.equipo(b).luz
end

local function idDe(b)
	local e = Config.Equipos[b]
	return e and e.id or Config.equipo(b).id
end

local function parteDe(id)
	for _, p in Config.Partes do
		if p.id == id then
			return p
		end
	end
	return nil
end

local function botinDe(id)
	for _, b in Config.Botin do
		if b.id == id then
			return b
		end
	end
	return nil
end

local function nombreDe(id)
	local p = type(id) == "number" and id > 0 and Players:GetPlayerByUserId(id) or nil
	return p and p.DisplayName or nil
end

local function unidadPorClave(clave)
	local unidades = partida:FindFirstChild("Unidades")
	return unidades and type(clave) == "string" and unidades:FindFirstChild(clave) or nil
end

-- A unit's name: its driver's, or its bot's, or "un rival" when it is gone.
local function nombreUnidad(clave)
	local u = unidadPorClave(clave)
	if u == nil then
		return "un rival"
	end
	local dueno = u:GetAttribute("Dueno")
	if dueno ~= nil then
		return nombreDe(dueno) or "un rival"
	end
	local bot = Config.nombreBot(u:GetAttribute("Equipo") or 1, u:GetAttribute("Rol") or 1)
	return bot and "🤖 " .. bot or "un rival"
end

local function esMia(clave)
	local u = unidadPorClave(clave)
	return u ~= nil and u:GetAttribute("Dueno") == jugador.UserId
end

local function narrar(clave, importancia, datos)
	llamar(Sonido, "narrar", clave, importancia, datos or {})
end

local function publico(tipo, animo)
	llamar(Sonido, "publico", tipo, animo)
end

local function celebrar(b, segundos)
	if b == 1 or b == 2 then
		llamar(Estadio, "celebrar", b, segundos)
	end
end

local function rival(b)
	return if b == 1 or b == 2 then 3 - b else nil
end

local function posicionDe(v)
	if type(v) == "vector" then
		return v
	elseif type(v) == "table" and type(v.Position) == "vector" then
		return v.Position
	end
	return nil
end

-- Where a unit is drawn (the vehicles module's smoothed place), else its published one.
local function dondeUnidad(clave)
	local l = llamar(Flota, "lugar", clave)
	if l ~= nil then
		return posicionDe(l)
	end
	local u = unidadPorClave(clave)
	return u and posicionDe(u:GetAttribute("Lugar")) or nil
end

local COMODIN = {
	sale = function(b, yo, nombre)
		if yo then
			return "🃏 ERES EL COMODÍN\nSolo contra los dos equipos: sobrevive hasta la final"
		end
		return `🃏 ¡HAY COMODÍN!\n{nombre} va solo contra todos: elimínenlo`
	end,
	fuera = function(b)
		if Config.Equipos[b] then
			return `🃏 ¡{string.upper(Config.Equipos[b].id)} ELIMINÓ AL COMODÍN!`
		end
		return "🃏 ¡EL COMODÍN QUEDÓ FUERA!"
	end,
	misiones = function(b, yo)
		if yo then
			return "🃏 TUS MISIONES\nCúmplelas y pelearás contra el ganador"
		end
		return "🃏 El comodín sigue vivo\nSi cumple sus misiones, peleará contra el ganador"
	end,
	mision = function(b, yo)
		return if yo then "🃏 ¡MISIÓN CUMPLIDA!" else nil
	end,
	listo = function()
		return "🃏 EL COMODÍN CUMPLIÓ\nEl ganador tendrá que pelear contra él"
	end,
	revancha = function(b, yo, nombre)
		return `🃏 ¡REVANCHA!\n{nombre} toma el robot de {idDe(b)}`
	end,
}

-- Big announcements: event -> function(own side, arguments...) -> text, colour.
local ANUNCIOS = {
	invasion = function()
		return `¡INVASIÓN DE VIRUS!\nCada uno vale {Config.Virus.Puntos} puntos`, VIRUS
	end,
	chance = function(mio, b)
		if b == mio then
			return "¡DESACOPLE LISTO!\nEl líder puede soltar los vehículos", luzDe(b)
		end
		return `{idDe(b)} puede desacoplarse`, luzDe(b)
	end,
	desacople = function(mio, b)
		if b == mio then
			return "¡DESACOPLE!\nRompan al robot rival", luzDe(b)
		end
		return `¡{string.upper(idDe(b))} SE DESACOPLA!\nDefiendan al robot`, luzDe(b)
	end,
	duelo = function()
		return "¡DUELO LÁSER DE LÍDERES!\nTres derribos ganan", ORO
	end,
	comodin = function(_, b, que)
		local f = COMODIN[que]
		if f == nil then
			return nil
		end
		local quien = partida:GetAttribute("Comodin")
		local nombre = nombreDe(quien) or "Un bot"
		return f(b, quien ~= nil and quien == jugador.UserId, nombre), Config.Comodin.Equipo.luz
	end,
	puertas = function(_, nivel)
		if nivel == 0 or nivel == nil then
			return nil
		elseif fase() == "zords" then
			return "¡BAJAN LAS COMPUERTAS!\nLos carriles se juntan", ORO
		elseif nivel == 1 then
			return "¡SE ABREN LAS PUERTAS!\nAhora es de dos contra dos", ORO
		end
		return "¡LA PLAZA ESTÁ ABIERTA!\nTodos al centro", ORO
	end,
	etapa = function(_, id)
		if id == "naves" or id == "duelo" then
			return nil
		end
		for _, e in Config.Ruta do
			if e.id == id then
				return `{e.nombre}\n{e.meta}`, ORO
			end
		end
		return nil
	end,
	armaLider = function(mio, b, id)
		local a = Config.ArmaLiderPorId[id]
		if a == nil then
			return nil
		end
		if b == mio then
			return `¡GANASTE EL ARMA ESPECIAL!\n{a.icono} {a.nombre}: {a.texto}`, luzDe(b)
		end
		return `{idDe(b)} ganó {a.icono} {a.nombre}`, luzDe(b)
	end,
	virusPuente = function(mio, b)
		if b ~= mio then
			return nil
		end
		return "🐛 ¡VIRUS EN EL PUENTE!\nEl líder debe levantarse a quitarlos", VIRUS
	end,
	finDuelo = function(_, g)
		if g ~= 1 and g ~= 2 then
			return "Duelo empatado", BLANCO
		end
		return `{string.upper(Config.equipo(g).id)} GANA EL DUELO\nVida, habilidades listas y más daño`, luzDe(g)
	end,
	liderCae = function(mio, b)
		if b == mio then
			return "¡CAYÓ TU LÍDER!\nAguanten sin refuerzos unos segundos", ROJO
		end
		return `¡TUMBARON AL LÍDER DE {Config.mayusculas(idDe(b))}!\nTu equipo pega más fuerte`, ORO
	end,
	rota = function(mio, b, id)
		local p = parteDe(id)
		if p == nil then
			return nil
		end
		if b == mio then
			return `¡AVERÍA! {p.nombre}\n{p.efecto}`, ROJO
		end
		return `¡Le rompieron a {idDe(b)}: {p.nombre}!`, ORO
	end,
}

-- Small notices of the other events.
local NOTICIAS = {
	robo = function(_, id)
		local a = Armas and Armas.PorId[id]
		return a and `🃏 El comodín robó {a.icono} {a.nombre}` or nil
	end,
	disfraz = function()
		return "🃏 El comodín se disfrazó: los bots no lo ven"
	end,
	habilidad = function(b, rol)
		local r = Config.RolPorId[rol]
		return r and `{idDe(b)}: {r.icono} {r.habilidad}` or nil
	end,
	tecnica = function(_, numero)
		local z = Zevozuv.Lista[numero]
		return z and `{z.icono} {z.nombre}: ¡{z.tecnica.nombre}!` or nil
	end,
	arsenal = function(b, numero)
		local a = Armas and Armas.Lista[numero]
		return a and `{idDe(b)}: {a.icono} {a.nombre} gigante` or nil
	end,
	agarra = function(_, b, id)
		local dato = botinDe(id)
		return dato and `{idDe(b)} agarró {dato.icono} {dato.nombre}` or nil
	end,
}

-- The crowd's and the announcer's reactions, run before anything else of an event.
local REACCIONES = {
	derribo = function(b, arma, atacante, victima)
		publico(if azarCliente:NextNumber() < 0.5 then "oh" else "porra", 0.4)
		local lava = arma == "lava"
		local a = Armas and Armas.PorId[arma]
		narrar(if lava then "lava" else "derribo", 1, { equipo = idDe(b), arma = a and a.nombre or "Golpe" })
		celebrar(b, 3)
		if esMia(atacante) then
			avisar("💥 ¡" .. (if lava then "Mandaste a la lava a" else "Derribaste a") .. " " .. nombreUnidad(victima) .. "!")
		elseif esMia(victima) then
			local texto = "Te derribó " .. nombreUnidad(atacante)
			if lava then
				texto ..= " y acabaste en la lava"
			elseif a then
				texto ..= ` con {a.icono} {a.nombre}`
			end
			avisar(texto)
		end
	end,
	quemado = function(victima)
		publico("oh", 0.4)
		narrar("quemado", 1)
		if esMia(victima) then
			avisar("🔥 Te tragó la lava")
		end
	end,
	invasion = function()
		llamar(Sonido, "tocar", "sirena")
		narrar("invasion", 2)
	end,
	zona = function()
		narrar("zona", 1)
	end,
	desacople = function(b)
		publico("porra", 0.6)
		narrar("desacople", 2, { equipo = idDe(b) })
		celebrar(b, 5)
	end,
	duelo = function()
		llamar(Sonido, "tocar", "bocina")
		publico("porra", 0.8)
		narrar("duelo", 3)
		llamar(Estadio, "ola")
	end,
	finDuelo = function(g)
		if g ~= 1 and g ~= 2 then
			return
		end
		publico("fiesta", 0.8)
		narrar("finDuelo", 3, { equipo = idDe(g) })
		celebrar(g, 8)
		llamar(Estadio, "confeti", g)
	end,
	rota = function(b, id)
		publico("oh", 0.5)
		narrar("rota", 2, { equipo = idDe(b), parte = PARTE_DICHA[id] or "" })
		celebrar(rival(b), 4)
	end,
	tecnica = function(b, numero)
		local z = Zevozuv.Lista[numero]
		publico("oh", 0.5)
		narrar("tecnica", 1, { equipo = z and z.nombre or "", arma = z and z.tecnica.nombre or "" })
		celebrar(b, 3)
	end,
	liderCae = function(b)
		publico("oh", 0.7)
		narrar("liderCae", 2, { equipo = idDe(b) })
		celebrar(rival(b), 4)
	end,
	refuerzo = function(dador, receptor, b)
		local desde = dondeUnidad(dador)
		if desde ~= nil then
			local hacia = receptor and dondeUnidad(receptor)
			if hacia ~= nil then
				hacia += Vector3.new(0, 10, 0)
			else
				local r = robotDe(b)
				local l = r and posicionDe(r:GetAttribute("Lugar"))
				hacia = l and l + Vector3.new(0, 40, 0) or desde + Vector3.new(0, 40, 0)
			end
			llamar(Efectos, "linea", desde, hacia, 1.4, ORO, 0.5)
			llamar(Efectos, "destello", hacia, 14, ORO, 0.45)
		end
		llamar(Sonido, "tocar", "poder", desde)
		if receptor ~= nil and esMia(receptor) then
			avisar("👑 ¡Tu líder te reforzó! Vida, escudo y más fuerza")
		end
	end,
	muro = function()
		publico("oh", 0.6)
		narrar("muro", 1)
	end,
	habilidad = function(b)
		publico("porra", 0.2)
		celebrar(b, 2)
	end,
	arsenal = function(b)
		publico("oh", 0.4)
		celebrar(b, 3)
	end,
}

local function alEvento(nombre, ...)
	if type(nombre) ~= "string" then
		return
	end
	local reaccion = REACCIONES[nombre]
	if reaccion then
		reaccion(...)
	end
	if nombre == "aviso" then
		avisar((...))
		return
	elseif nombre == "empujon" then
		local v = ...
		local c = jugador.Character
		local raiz = c and c:FindFirstChild("HumanoidRootPart")
		if raiz and type(v) == "vector" then
			raiz.AssemblyLinearVelocity = v
		end
		return
	end
	local anuncio = ANUNCIOS[nombre]
	if anuncio then
		local texto, color = anuncio(miBando(), ...)
		if texto ~= nil then
			anunciar(texto, color)
		end
		return
	end
	local noticia = NOTICIAS[nombre]
	if noticia then
		local texto = noticia(...)
		if texto ~= nil then
			avisar(texto)
		end
	end
	llamar(Efectos, "recibir", nombre, ...)
end

accion.OnClientEvent:Connect(function(nombre, ...)
	-- One bad event must not take the client's event handling down with it.
	local ok, e = pcall(alEvento, nombre, ...)
	if not ok then
		warn("evento " .. tostring(nombre) .. ": " .. tostring(e))
	end
end)

if Sonido ~= nil then
	Sonido.alHablar = function(texto)
		llamar(Pantalla, "subtitular", texto)
		llamar(Estadio, "hablar")
	end
end

---------------------------------------------------------------------------------------------
-- Every frame

local faseVista = nil
local estabaSentado = false
local salto = nil -- jump power and height before sitting
local stick = { dueno = nil, avance = 0, lado = 0, cuando = 0 }
local pilotoVisto = nil

local function lugar(modelo)
	return modelo and modelo:GetAttribute("Lugar") or nil
end

-- The stick drives one's vehicle, or the robot when holding "Piloto".
local function palanca()
	local unidad = miUnidad()
	local dueno = nil
	if unidad then
		dueno = unidad.Name .. "#" .. tostring(unidad:GetAttribute("Vueltas"))
	elseif sentado() and tengo("Piloto") then
		dueno = "robot"
	end
	if dueno ~= stick.dueno then
		stick.dueno, stick.avance, stick.lado, stick.giro, stick.sube = dueno, 0, 0, nil, nil
	end
	if dueno == nil or controles == nil then
		return
	end
	local m = controles:GetMoveVector()
	local avance = math.round(-m.Z * 10) / 10
	local lado = math.round(m.X * 10) / 10
	local giro, sube = nil, nil
	if unidad and unidad:GetAttribute("Tipo") == "caza" and Vuelo ~= nil and Vuelo.activo then
		giro = math.round((Vuelo.giro or 0) * 100) / 100
		sube = math.round((Vuelo.sube or 0) * 100) / 100
	end
	local t = ahora()
	local cambio = avance ~= stick.avance or lado ~= stick.lado or giro ~= stick.giro or sube ~= stick.sube
	if cambio and t - stick.cuando >= 0.06 then
		stick.avance, stick.lado, stick.giro, stick.sube, stick.cuando = avance, lado, giro, sube, t
		if giro ~= nil then
			enviar("mover", avance, lado, giro, sube)
		else
			enviar("mover", avance, lado)
		end
	end
end

local function saltoSentado(si)
	local h = humano()
	if h == nil then
		return
	end
	if si then
		if salto == nil then
			salto = { h.JumpPower, h.JumpHeight }
		end
		h.JumpPower, h.JumpHeight = 0, 0
		h:SetStateEnabled(Enum.HumanoidStateType.Jumping, false)
	elseif salto ~= nil then
		h.JumpPower, h.JumpHeight = salto[1], salto[2]
		h:SetStateEnabled(Enum.HumanoidStateType.Jumping, true)
		salto = nil
	end
end

local function avisoPiloto(b)
	local f = fase()
	local r = robotDe(b)
	if f ~= "robots" or not sentado() or r == nil then
		pilotoVisto = nil
		return
	end
	local id = r:GetAttribute("RolPiloto")
	if id == pilotoVisto then
		return
	end
	pilotoVisto = id
	if id == jugador.UserId then
		llamar(Pantalla, "anunciar", "🦿 TÚ MUEVES EL ROBOT\nLos demás atacan y usan sus roles", Color3.fromRGB(255, 205, 70), 3)
	else
		local p = id and Players:GetPlayerByUserId(id)
		avisar("🦿 " .. (p and p.DisplayName or "Un bot") .. " mueve el robot")
	end
end

local function datosCamara(b, dt)
	local f = fase()
	local mio, rival = robotDe(b), robotDe(3 - b)
	local formato = mio and mio:GetAttribute("Formato") or 4
	local d = {
		fase = f,
		lado = Config.Equipos[b].lado,
		robot = lugar(mio),
		rival = lugar(rival),
		escala = (Config.Formatos[formato] or Config.Formatos[4]).escala,
		temblor = Efectos and Efectos.temblor or 0,
	}
	if f == "fusion" then
		local hasta = partida:GetAttribute("Hasta")
		local dura = Config.Fases.fusion.dura
		d.progreso = hasta and 1 - (hasta - ahora()) / dura or 0
	end
	local unidades = partida:FindFirstChild("Unidades")
	if partida:GetAttribute("Llegada") and jugador:GetAttribute("Lider") == true and unidades then
		local nave = unidades:FindFirstChild(b .. "_lider")
		d.llegada = nave and nave:GetAttribute("Lugar") or nil
	end
	local u = miUnidad()
	if u then
		d.unidad = { tipo = u:GetAttribute("Tipo"), lugar = u:GetAttribute("Lugar") }
		if Vuelo ~= nil and Vuelo.activo then
			d.mira = { giro = Vuelo.giro or 0, sube = Vuelo.sube or 0 }
		end
	end
	return d
end

-- The side whose robot celebrates: the winner in "fin" (0 for a draw), none while playing.
local function celebra(f)
	if f ~= "fin" then
		return nil
	end
	local g = partida:GetAttribute("Ganador")
	if g == 3 then
		g = partida:GetAttribute("ComodinGanoRobot")
	end
	return if g == 1 or g == 2 then g else 0
end

local function lugarDeUnidad(u)
	local l = u and u:GetAttribute("Lugar")
	if type(l) == "vector" then
		return l
	elseif type(l) == "table" then
		return l.Position
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- What the interface shows: the record, the input mode's key labels, the every-0.1-s work

-- "tactil" after a touch (or on a device with touch and no keyboard), "mando" after a gamepad,
-- else "teclado".
local function modoEntrada()
	local ultimo = UIS:GetLastInputType()
	local nombre = ultimo and ultimo.Name or ""
	if nombre == "Touch" or (UIS.TouchEnabled and not UIS.KeyboardEnabled) then
		return "tactil"
	elseif string.sub(nombre, 1, 7) == "Gamepad" then
		return "mando"
	end
	return "teclado"
end

-- Action id -> key label of the mode; the group in force first, so its label wins.
local ORDEN_GRUPOS = { "unidad", "duelo", "cabeza", "robot", "armeria", "clase", "hangar", "siempre" }
local etiquetasVistas = {}

local function teclasDe(modo, g)
	if modo == "tactil" then
		return {}
	end
	local clave = modo .. "|" .. g
	local hecho = etiquetasVistas[clave]
	if hecho then
		return hecho
	end
	local t = {}
	local k = if modo == "mando" then 5 else 3
	for _, grupoId in { g, table.unpack(ORDEN_GRUPOS) } do
		for _, f in TECLAS[grupoId] do
			if t[f[1]] == nil and f[k] ~= nil then
				t[f[1]] = f[k]
			end
		end
	end
	-- "quitarVirus" and "volverSilla" share one key.
	t.volverSilla = t.quitarVirus
	etiquetasVistas[clave] = t
	return t
end

local function miArma(unidad, rol)
	local id = jugador:GetAttribute("Arma")
	if id == nil and unidad ~= nil then
		id = unidad:GetAttribute("Arma")
	end
	if id == nil and rol ~= nil then
		local r = Config.RolPorId[rol]
		id = r and r.arma
	end
	if id == nil and Armas ~= nil then
		id = Armas.Lista[1].id
	end
	return id
end

local function miClase(unidad, rol)
	if unidad ~= nil and unidad:GetAttribute("Tipo") == "zord" and (unidad:GetAttribute("Vida") or 0) > 0 then
		local animal = Config.Roles[unidad:GetAttribute("Animal") or 0]
		local z = animal and Config.Zords[animal.id]
		if z then
			return z[4]
		end
	end
	local c = jugador:GetAttribute("Clase")
	if c ~= nil then
		return c
	end
	local z = rol and Config.Zords[rol]
	return z and z[4] or Config.OrdenClases[1]
end

-- One's own entry in "Unidades", alive or not.
local function miEntrada()
	local unidades = partida:FindFirstChild("Unidades")
	if unidades == nil then
		return nil
	end
	local viva, cualquiera = nil, nil
	for _, u in unidades:GetChildren() do
		if u:GetAttribute("Dueno") == jugador.UserId then
			if (u:GetAttribute("Vida") or 0) > 0 then
				viva = u
			else
				cualquiera = cualquiera or u
			end
		end
	end
	return viva or cualquiera
end

local function cercaDe(u)
	local p = u and posicionDe(u:GetAttribute("Lugar"))
	if p == nil then
		return nil
	end
	local mejor, dMejor = nil, Config.Zona.Radio * 2.5
	for _, nombre in { "Zona", "Zona2", "Zona3", "Zona4" } do
		local z = partida:GetAttribute(nombre)
		if type(z) == "vector" then
			local d = Vector3.new(z.X - p.X, 0, z.Z - p.Z).Magnitude
			if d <= dMejor then
				mejor, dMejor = z, d
			end
		end
	end
	return mejor
end

-- The loot the robot can grab now for a role one holds.
local function botinAlAlcance(b)
	if fase() ~= "robots" or not sentado() or miUnidad() ~= nil then
		return nil
	end
	local r = robotDe(b)
	local l = r and r:GetAttribute("Lugar")
	if l == nil then
		return nil
	end
	local llevo = {}
	for _, x in Config.Roles do
		if tengo(x.id) then
			llevo[x.id] = true
		end
	end
	local formato = Config.Formatos[r:GetAttribute("Formato") or 4] or Config.Formatos[4]
	local o = llamar(Objetos, "alAlcance", l, formato.escala, llevo)
	return o and botinDe(o:GetAttribute("Tipo")) or nil
end

local function datosPantalla(b)
	local f = fase()
	local equipo = Config.Equipos[b]
	local mio = robotDe(b)
	local s = asiento()
	local rol = s and s:GetAttribute("Rol") or nil
	local unidad = miEntrada()
	local t = ahora()
	local hastaT = partida:GetAttribute("Hasta")
	local modo = modoEntrada()

	local duelo = nil
	if duelando() then
		local lado = if partida:GetAttribute("Duelista1") == jugador.UserId then 1 else 2
		duelo = {
			partida:GetAttribute("Derribos1") or 0,
			partida:GetAttribute("Derribos2") or 0,
			vida = partida:GetAttribute("DueloVida" .. lado) or 0,
			montado = (partida:GetAttribute("Montado" .. lado) or 0) > t,
		}
	end

	local ajenas, votosZelan = {}, {}
	for _, p in Players:GetPlayers() do
		if p.Team == jugador.Team then
			local z = p:GetAttribute("Zelan")
			if z ~= nil then
				votosZelan[z] = (votosZelan[z] or 0) + 1
			end
			local a = p:GetAttribute("Arma")
			if p ~= jugador and a ~= nil then
				ajenas[a] = p.DisplayName
			end
		end
	end

	local lider = jugador:GetAttribute("Lider") == true
	local comodin = nil
	if partida:GetAttribute("Comodin") == jugador.UserId and partida:GetAttribute("ComodinEstado") ~= nil then
		comodin = partida:GetAttribute("ComodinMision")
	end
	return {
		fase = f,
		resta = if type(hastaT) == "number" then math.max(0, hastaT - t) else nil,
		puntos = { partida:GetAttribute("Puntos1") or 0, partida:GetAttribute("Puntos2") or 0 },
		robots = { robotDe(1), robotDe(2) },
		equipo = equipo,
		numero = b,
		modelo = mio,
		unidad = unidad,
		sentado = rol,
		duelo = duelo,
		cabeza = f == "robots" and lider and partida:GetAttribute("Etapa") == "cabeza",
		aPie = jugador:GetAttribute("APie") ~= nil,
		etapa = partida:GetAttribute("Etapa"),
		comodin = comodin,
		revancha = partida:GetAttribute("ComodinEstado") == "revancha",
		entregadas = { partida:GetAttribute("Entregada1") or 0, partida:GetAttribute("Entregada2") or 0 },
		botin = Pantalla and Pantalla.botin or nil,
		formato = partida:GetAttribute("Formato") or (mio and mio:GetAttribute("Formato")) or 4,
		votos = {
			[2] = partida:GetAttribute("Votos2") or 0,
			[4] = partida:GetAttribute("Votos4") or 0,
			[8] = partida:GetAttribute("Votos8") or 0,
		},
		bots = partida:GetAttribute("Bots") or Config.Bots.Nivel,
		sonido = llamar(Sonido, "nombre"),
		arma = miArma(unidad, rol),
		ajenas = ajenas,
		clase = miClase(unidad, rol),
		puedeClase = clasePermitida(),
		zelan = jugador:GetAttribute("Zelan"),
		votosZelan = votosZelan,
		naveLibre = llamar(Flota, "hayLibre", b, lider) == true,
		zona = cercaDe(unidad),
		vista = Camara.nombre(),
		teclas = teclasDe(modo, grupo()),
		esTactil = modo == "tactil",
		modo = modo,
	}
end

-- The giant screens' text.
local function textoGigante()
	local f = fase()
	local datos = Config.Fases[f]
	local nombre = datos and datos.nombre or ""
	if f == "espera" then
		return "ZEVOZUV"
	elseif f == "fin" then
		local g = partida:GetAttribute("Ganador")
		if g == 3 then
			g = partida:GetAttribute("ComodinGanoRobot")
		end
		if g ~= 1 and g ~= 2 then
			return "EMPATE"
		end
		return "GANA " .. string.upper(Config.equipo(g).id)
	elseif partida:GetAttribute("ComodinEstado") == "revancha" then
		return "🃏 REVANCHA DEL COMODÍN"
	elseif partida:GetAttribute("Duelo") ~= nil then
		return `DUELO LÁSER\n{partida:GetAttribute("Derribos1") or 0}  -  {partida:GetAttribute("Derribos2") or 0}`
	elseif partida:GetAttribute("Desguace") ~= nil then
		return `DESGUACE\n{partida:GetAttribute("Entregada1") or 0}  -  {partida:GetAttribute("Entregada2") or 0}`
	elseif temprana(f) then
		local p1, p2 = partida:GetAttribute("Puntos1") or 0, partida:GetAttribute("Puntos2") or 0
		return `{nombre}\n{Config.Equipos[1].id} {p1}  -  {p2} {Config.Equipos[2].id}`
	end
	local hastaT = partida:GetAttribute("Hasta")
	if type(hastaT) == "number" then
		return `{nombre}\n{math.max(0, math.floor(hastaT - ahora()))}`
	end
	return nombre
end

-- Once per phase: a close match gets a comment and a cheer.
local comentado = nil
local function apretada()
	local f = fase()
	if comentado == f then
		return
	end
	local cerca = false
	if f == "robots" then
		local v1, v2 = robotDe(1), robotDe(2)
		local a, b = v1 and v1:GetAttribute("Vida") or 0, v2 and v2:GetAttribute("Vida") or 0
		cerca = math.min(a, b) < 900 and math.abs(a - b) < 0.12 * math.max(a, b)
	elseif temprana(f) then
		local hastaT = partida:GetAttribute("Hasta")
		local a, b = partida:GetAttribute("Puntos1") or 0, partida:GetAttribute("Puntos2") or 0
		cerca = type(hastaT) == "number" and hastaT - ahora() < 22 and math.abs(a - b) <= 0.12 * math.max(a, b)
	end
	if cerca then
		comentado = f
		narrar("apretada", 2)
		publico("porra", 0.6)
	end
end

-- The labels over one's own ship's seats: the role, then who sits there, its bot outside the
-- wait, or its task; hidden while seated, since they would cover the window.
local function rotulos(b)
	local nave = workspace:FindFirstChild("Naves")
	nave = nave and nave:FindFirstChild(Config.Equipos[b].nave)
	if nave == nil then
		return
	end
	local estoy = sentado()
	local f = fase()
	for n, rol in Config.Roles do
		local s = nave:FindFirstChild(rol.id)
		local rotulo = s and s:FindFirstChild("Rotulo")
		local texto = rotulo and rotulo:FindFirstChild("Texto")
		if texto then
			local quien = nil
			local h = s.Occupant
			local p = h and Players:GetPlayerFromCharacter(h.Parent)
			if p then
				quien = p.DisplayName
			elseif f ~= "espera" then
				quien = "🤖 " .. Config.nombreBot(b, n)
			else
				quien = rol.tarea
			end
			local t = `{rol.icono} {rol.nombre}\n{quien}`
			if texto.Text ~= t then
				texto.Text = t
			end
			if rotulo.Enabled == estoy then
				rotulo.Enabled = not estoy
			end
		end
	end
end

local proximoRefresco = 0

local function cadaDecima(b)
	if Pantalla ~= nil then
		Pantalla.botin = botinAlAlcance(b)
		llamar(Pantalla, "mostrar", datosPantalla(b))
	end
	llamar(Gigante, "texto", textoGigante())
	apretada()
	llamar(Estadio, "sentarBots", workspace:FindFirstChild("Naves"))
	rotulos(b)
end

-- A new phase: music, voices, the crowd and its announcement.
local function nuevaFase(f)
	llamar(Sonido, "fase", f)
	llamar(Gigante, "lava", f == "zords")
	local datos = Config.Fases[f]
	if f == "espera" then
		narrar("bienvenida", 2)
	elseif f ~= "fin" then
		narrar(f, 3)
		llamar(Sonido, "tocar", if f == "fusion" then "fusion" elseif f == "zords" then "rugido" else "bocina")
		publico("porra", 0.7)
	end
	if f == "fin" then
		local g = partida:GetAttribute("Ganador")
		if g == 3 then
			local quien = nombreDe(partida:GetAttribute("ComodinGano")) or "Un bot"
			narrar("gana", 3, { equipo = Config.Comodin.Equipo.id })
			anunciar(`¡GANA EL COMODÍN!\n🃏 {quien}`, Config.Comodin.Equipo.luz)
			local robot = partida:GetAttribute("ComodinGanoRobot")
			llamar(Estadio, "confeti", robot or 0)
			publico("fiesta", 0.9)
		elseif g == 1 or g == 2 then
			narrar("gana", 3, { equipo = idDe(g) })
			publico("fiesta", 0.9)
			llamar(Estadio, "confeti", g)
			celebrar(g, 12)
			anunciar(`¡GANA {string.upper(Config.equipo(g).id)}!`, luzDe(g))
		else
			narrar("empate", 3)
			publico("fiesta", 0.9)
			llamar(Estadio, "confeti", 0)
			anunciar("¡EMPATE!", BLANCO)
		end
	elseif f == "robots" then
		local uno = Zevozuv.PorId[robotDe(1) and robotDe(1):GetAttribute("Zelan")] or Zevozuv.Lista[1]
		local dos = Zevozuv.PorId[robotDe(2) and robotDe(2):GetAttribute("Zelan")] or Zevozuv.Lista[1]
		anunciar(`{uno.icono} {Config.mayusculas(uno.nombre)}  CONTRA  {Config.mayusculas(dos.nombre)} {dos.icono}\n{datos.meta}`, ORO)
	elseif datos ~= nil then
		anunciar(if datos.meta then `{datos.nombre}\n{datos.meta}` else datos.nombre, ORO)
	end
end

-- The lava banner: stage 2, seated, one's zord alive and on the ground.
local function peligroLava(f, estaSentado)
	local u = miUnidad()
	if f ~= "zords" or not estaSentado or u == nil or u:GetAttribute("Tipo") ~= "zord" or (u:GetAttribute("Vida") or 0) <= 0
		or u:GetAttribute("Volando") == true then
		return nil
	end
	local t = ahora()
	for _, k in { "Salto", "Picada" } do
		local x = u:GetAttribute(k)
		if type(x) == "number" and t - x >= 0 and t - x < 1 then
			return nil
		end
	end
	local l = u:GetAttribute("Lugar")
	return llamar(Lava, "peligro", if type(l) == "table" then l else nil)
end

-- The ship's sight is active while driving a living ship, seated, in view 2.
local function pasoMira(dt)
	local u = miUnidad()
	local nave = u ~= nil and u:GetAttribute("Tipo") == "caza" and sentado()
	llamar(Vuelo, "actualizar", dt, if nave then u else nil, Camara.vista == 2)
end

-- The point under the sight, its text and the rival robot's weak cores.
local miraVista = nil
local function mostrarMira(m)
	local clave = m and (m.texto .. tostring(m.color)) or nil
	if clave ~= miraVista then
		miraVista = clave
		llamar(Pantalla, "mira", m)
	end
end

local function mirilla(b)
	if Vuelo == nil or not Vuelo.activo then
		llamar(Vuelo, "nucleos", 0, nil)
		mostrarMira(nil)
		return
	end
	local rival = robotDe(3 - b)
	local lugarRival = rival and (llamar(Animador, "lugar", 3 - b) or rival:GetAttribute("Lugar"))
	local escala = llamar(Animador, "escala", 3 - b) or 1
	local blancos = llamar(Flota, "blancos", b) or {}
	local acierto = Vuelo.apuntar(workspace.CurrentCamera.CFrame, lugarRival, escala, blancos)
	mostrarMira(Vuelo.texto(acierto, rival, lugarRival, escala))
	Vuelo.nucleos(ahora(), rival, lugarRival, escala)
end

-- The arena's pillars and fence rise during the maze stage and sink otherwise, one travel
-- per second.
local cerca = { arena = nil, bajada = nil, partes = nil }
local function pilaresYValla(f, dt)
	local arena = workspace:FindFirstChild("Arena")
	if arena == nil then
		return
	end
	if cerca.arena ~= arena then
		cerca.arena, cerca.bajada, cerca.partes = arena, nil, {}
		local function juntar(o)
			for _, m in o:GetChildren() do
				if m:IsA("BasePart") then
					table.insert(cerca.partes, { m, m.CFrame })
				end
				juntar(m)
			end
		end
		for _, nombre in { "Pilares", "Valla" } do
			local c = arena:FindFirstChild(nombre)
			if c then
				juntar(c)
			end
		end
	end
	local recorrido = Config.Arena.AltoPilar + (if f == "zords" then 26 else 2)
	local meta = if f == "tanques" then 0 else recorrido
	local antes = cerca.bajada or meta
	local bajada = if antes < meta then math.min(meta, antes + recorrido * dt) else math.max(meta, antes - recorrido * dt)
	if bajada == cerca.bajada then
		return
	end
	cerca.bajada = bajada
	for _, p in cerca.partes do
		p[1].CFrame = p[2] - Vector3.new(0, bajada, 0)
	end
end

-- The lava banner: stage 2, seated, one's zord alive and on the ground.
local function peligroLava(f, estaSentado)
	local u = miUnidad()
	if f ~= "zords" or not estaSentado or u == nil or u:GetAttribute("Tipo") ~= "zord" or (u:GetAttribute("Vida") or 0) <= 0
		or u:GetAttribute("Volando") == true then
		return nil
	end
	local t = ahora()
	for _, k in { "Salto", "Picada" } do
		local x = u:GetAttribute(k)
		if type(x) == "number" and t - x >= 0 and t - x < 1 then
			return nil
		end
	end
	local l = u:GetAttribute("Lugar")
	return llamar(Lava, "peligro", if type(l) == "table" then l else nil)
end

-- Where a vehicle, robot or virus is drawn, by its key, and its flight height.
local function lugarDe(clave)
	local l, vuelo = llamar(Flota, "lugar", clave)
	if l ~= nil then
		return l, vuelo or 0
	end
	return llamar(Animador, "lugar", clave) or llamar(Objetos, "virus", clave), 0
end

RunService:BindToRenderStep("Zevozuv", Enum.RenderPriority.Camera.Value + 1, function(dt)
	pasoMira(dt)
	palanca()

	local f = fase()
	llamar(Flota, "robots", f)
	llamar(Animador, "actualizar", dt, celebra(f))
	if f == "fusion" then
		llamar(Flota, "fusionar", dt)
	else
		llamar(Flota, "actualizar", dt, f, stick.avance, stick.lado, Vuelo)
	end
	llamar(Efectos, "actualizar", dt, lugarDe)
	llamar(Lava, "actualizar", dt)
	llamar(Objetos, "actualizar", dt, f == "tanques")
	llamar(Estadio, "actualizar")
	llamar(Gigante, "actualizar", dt)
	llamar(Sonido, "actualizar", dt)
	llamar(Calidad, "medir", dt)
	pilaresYValla(f, dt)
	if repite then
		if miUnidad() == nil then
			repite = nil
		elseif ahora() >= repite.proximo then
			usar("ataque")
			repite.proximo = ahora() + cadaRepite()
		end
	end
	local estaSentado = sentado()
	if f ~= faseVista then
		faseVista = f
		nuevaFase(f)
		if estaSentado then
			Camara.poner(f == "espera" and 1 or f == "fin" and 3 or 2)
		end
	elseif estaSentado and not estabaSentado and f ~= "espera" then
		Camara.poner(f == "fin" and 3 or 2)
	end
	saltoSentado(estaSentado)
	estabaSentado = estaSentado

	local b = miBando()
	if b == nil then
		return
	end
	if not estaSentado then
		Camara.poner(1)
	end
	local r = robotDe(b)
	local t = ahora()
	local interferido = estaSentado and f == "robots" and miUnidad() == nil and r ~= nil
		and (r:GetAttribute("Ef_interferido") or 0) > t
	llamar(Pantalla, "interferir", interferido, t)
	Camara.actualizar(dt, datosCamara(b, dt))
	mirilla(b)
	avisoPiloto(b)
	llamar(Pantalla, "lava", peligroLava(f, estaSentado))
	llamar(Animador, "despejar", workspace.CurrentCamera.CFrame, lugarDeUnidad(miUnidad()))

	if t >= proximoRefresco or t < proximoRefresco - 1 then
		proximoRefresco = t + 0.1
		cadaDecima(b)
	end
end)

