-- Everything the client hears: sound effects through twelve slots placed in the world, the
-- crowd's murmur and reactions, the music of each phase and the announcer, whose lines reach
-- the screen as subtitles through `alHablar`. Sounds are asked for by asset number; the host
-- makes them.
local Sonido = {}

local RS = game:GetService("ReplicatedStorage")
local Cliente = script.Parent
local Frases = require(Cliente:WaitForChild("Frases"))

local PREFIJO = "sonido://"

-- name → { asset, volume, minimum seconds between two plays, speed }
Sonido.Efectos = {
	sierra = { 9113811160, 0.5, 0.3, 1.3 },
	metal = { 9116709512, 0.6, 0.15, 1.1 },
	laser = { 9116225257, 0.5, 0.12, 1.2 },
	fuego = { 9114446277, 0.4, 0.35, 1 },
	martillo = { 9113447191, 0.8, 0.15, 0.7 },
	volteo = { 9113059926, 0.8, 0.15, 1 },
	tesla = { 9114277402, 0.6, 0.15, 1 },
	misil = { 12222065, 0.4, 0.12, 1.2 },
	explosion = { 9116973611, 0.8, 0.08, 1 },
	explosionGrande = { 9114224354, 0.9, 0.5, 1.2 },
	golpe = { 9116673678, 0.9, 0.12, 0.8 },
	choque = { 9116546594, 0.9, 0.4, 0.9 },
	zarpazo = { 9120728815, 0.7, 0.12, 0.8 },
	rugido = { 9116302511, 0.9, 0.6, 0.8 },
	poder = { 9117886786, 0.7, 0.3, 1 },
	fusion = { 9114583503, 1, 2, 1 },
	sirena = { 9119661709, 0.5, 8, 1 },
	bocina = { 9114075649, 0.6, 2, 1 },
}

Sonido.Publico = {
	porra = { 9120974507, 9120974125, 9120973900 },
	oh = { 9114013034, 9114013353, 9114013354 },
	abucheo = { 9120974911 },
	fiesta = { 9117982449 },
}
Sonido.Murmullo = 9112780027
Sonido.Musica = { espera = 1837262453, tanques = 1836186492, zords = 1843367535, robots = 1837301451 }

local MODOS = { "🔊 Todo", "🔉 Sin narrador", "🔇 Silencio" }
local RANURAS = 12
local ESPERA_PUBLICO = 3.5
local ENTRE_FRASES = 11
local RELLENO = 9

Sonido.modo = 1
Sonido.animo = 0
Sonido.alHablar = nil -- function(texto): the subtitle and the booth

local azar = Random.new()

local function ahora()
	return os.clock()
end

local function id(numero)
	return PREFIJO .. tostring(numero)
end

-- The sounds live in a folder of the client's own; the slots are invisible parts so that the
-- host places each effect in the world.
local carpeta = workspace:FindFirstChild("Sonidos")
if carpeta == nil then
	carpeta = Instance.new("Folder")
	carpeta.Name = "Sonidos"
	carpeta.Parent = workspace
end

local function sonidoEn(padre, nombre)
	local s = Instance.new("Sound")
	s.Name = nombre
	s.RollOffMode = Enum.RollOffMode.InverseTapered
	s.RollOffMinDistance = 60
	s.RollOffMaxDistance = 520
	s.Parent = padre
	return s
end

local ranuras = {}
for i = 1, RANURAS do
	local p = Instance.new("Part")
	p.Name = "Ranura" .. i
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	p.Transparency = 1
	p.Size = Vector3.new(1, 1, 1)
	p.Parent = carpeta
	ranuras[i] = { parte = p, sonido = sonidoEn(p, "Efecto") }
end
local turno = 0
local ultimo = {} -- effect name → clock of its last play

local murmullo = sonidoEn(carpeta, "Murmullo")
murmullo.SoundId = id(Sonido.Murmullo)
murmullo.Looped = true
murmullo.Volume = 0
local murmulloSuena = false
local reaccion = sonidoEn(carpeta, "Publico")
local ultimaReaccion = -math.huge
local musica = sonidoEn(carpeta, "Musica")
musica.Looped = true
musica.Volume = 0
local pista = nil -- phase whose track is playing
local volumenMusica = 0

-- Announcer state.
local pendiente = nil -- { texto, importancia, expira }
local proxima = ahora()
local indices = {} -- key → last line index used
local hablo = -math.huge -- clock of the last spoken line
Sonido.vozExiste = false -- no text-to-speech on this platform: the subtitles carry the lines

local function callar()
	for _, r in ranuras do
		r.sonido:Stop()
	end
end

function Sonido.tocar(nombre, donde, fuerza)
	local e = Sonido.Efectos[nombre]
	if e == nil or Sonido.modo == 3 then
		return false
	end
	local t = ahora()
	local antes = ultimo[nombre]
	if antes ~= nil and t - antes < e[3] then
		return false
	end
	ultimo[nombre] = t
	turno = turno % RANURAS + 1
	local r = ranuras[turno]
	local lugar = donde
	if type(lugar) == "table" then
		lugar = lugar.Position
	end
	if type(lugar) ~= "vector" then
		local camara = workspace.CurrentCamera
		lugar = camara and camara.CFrame.Position or Vector3.zero
	end
	r.parte.CFrame = CFrame.new(lugar)
	local s = r.sonido
	s:Stop()
	s.SoundId = id(e[1])
	s.Volume = e[2] * (fuerza or 1)
	s.PlaybackSpeed = e[4] * azar:NextNumber(0.94, 1.06)
	s:Play()
	return true
end

-- Texts filled in: known placeholders take their value, unknown ones vanish.
function Sonido.llenar(texto, datos)
	datos = datos or {}
	return (string.gsub(texto, "{(%w+)}", function(clave)
		local v = datos[clave]
		return if v ~= nil then tostring(v) else ""
	end))
end

function Sonido.publico(tipo, animo)
	Sonido.animo = math.min(1, Sonido.animo + (animo or 0.3))
	local lista = Sonido.Publico[tipo]
	local t = ahora()
	if lista == nil or Sonido.modo == 3 or t - ultimaReaccion < ESPERA_PUBLICO then
		return
	end
	ultimaReaccion = t
	reaccion:Stop()
	reaccion.SoundId = id(lista[azar:NextInteger(1, #lista)])
	reaccion.Volume = 0.6
	reaccion:Play()
end

function Sonido.fase(f)
	local numero = Sonido.Musica[f]
	if numero == nil or pista == f then
		return
	end
	pista = f
	musica:Stop()
	musica.SoundId = id(numero)
	musica:Play()
end

function Sonido.narrar(clave, importancia, datos)
	local lista = Frases[clave]
	if type(lista) ~= "table" or #lista == 0 then
		return
	end
	importancia = importancia or 1
	local t = ahora()
	if pendiente ~= nil and t <= pendiente.expira and pendiente.importancia > importancia then
		return
	end
	local i = azar:NextInteger(1, #lista)
	if #lista > 1 and i == indices[clave] then
		i = i % #lista + 1
	end
	indices[clave] = i
	pendiente = {
		texto = Sonido.llenar(lista[i], datos),
		importancia = importancia,
		expira = t + (if importancia <= 1 then 3 else 8),
	}
	if importancia >= 3 then
		proxima = math.min(proxima, t + 0.4)
	end
end

function Sonido.cambiar()
	Sonido.modo = Sonido.modo % #MODOS + 1
	if Sonido.modo == 3 then
		callar()
		reaccion:Stop()
	end
	return MODOS[Sonido.modo]
end

function Sonido.nombre()
	return MODOS[Sonido.modo]
end

local function hablar(t)
	if pendiente == nil or t < proxima then
		if pendiente == nil and t >= proxima + RELLENO then
			Sonido.narrar("relleno", 1)
		end
		return
	end
	local linea = pendiente
	pendiente = nil
	if t > linea.expira or Sonido.modo ~= 1 then
		return
	end
	proxima = t + ENTRE_FRASES
	hablo = t
	if Sonido.alHablar ~= nil then
		Sonido.alHablar(linea.texto)
	end
end

function Sonido.actualizar(dt)
	local t = ahora()
	local silencio = Sonido.modo == 3
	Sonido.animo = math.max(0, Sonido.animo - 0.12 * dt)
	murmullo.Volume = if silencio then 0 else 0.18 + 0.45 * Sonido.animo
	if not murmulloSuena then
		murmulloSuena = true
		murmullo:Play()
	end
	reaccion.Volume = if silencio then 0 else 0.6
	local meta = 0.22
	if silencio then
		meta = 0
	elseif Sonido.vozExiste and Sonido.modo == 1 and t - hablo < 5 then
		meta = 0.1
	end
	local paso = 3 * dt
	volumenMusica += math.clamp(meta - volumenMusica, -paso, paso)
	musica.Volume = volumenMusica
	hablar(t)
end

-- The line waiting for its turn, for the interface and the tests.
function Sonido.pendiente()
	return pendiente
end

return Sonido
