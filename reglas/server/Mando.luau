-- The server's controller of a giant robot: a point with a heading that walks, punches,
-- fires salvos, raises its shield, takes damage, breaks and repairs parts and charges its
-- abilities. Clients see only the model's attributes and animate the body themselves.
local Mando = {}

local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))

local abs, min, max, sqrt, sin, cos, atan2, exp, floor, ceil, pi =
	math.abs, math.min, math.max, math.sqrt, math.sin, math.cos, math.atan2, math.exp, math.floor, math.ceil, math.pi

local PUBLICAR = 1 / 20 -- seconds between position and battery updates
local LADOS = { I = "D", D = "I" }
local BRAZO = { I = "brazoI", D = "brazoD" }

-- Set to Tecnicas.usar: the "tecnica" action starts the technique through it.
Mando.alTecnica = nil

local robots = {} -- by side, to pair each robot with its rival

local function ahora()
	return workspace:GetServerTimeNow()
end

-- The angle in (-pi, pi] equal to a.
local function envolver(a)
	a = (a + pi) % (2 * pi) - pi
	return if a == -pi then pi else a
end

-- Heading that faces from (x, z) toward (tx, tz); front is -Z at heading 0.
local function rumbo(x, z, tx, tz)
	return atan2(-(tx - x), -(tz - z))
end

local function orden(r)
	return Config.Ordenes[r.modelo:GetAttribute("Orden")] or Config.Ordenes[1]
end

local function energia(r)
	return Config.Energias[r.modelo:GetAttribute("Energia")] or Config.Energias[1]
end

local function escudoArriba(r)
	return r.modelo:GetAttribute("Escudo") == true
end

local function ponerEscudo(r, si)
	r.modelo:SetAttribute("Escudo", si)
end

local function lugar(r)
	return CFrame.new(r.x, 0, r.z) * CFrame.Angles(0, r.giro, 0)
end

-- A stick value clamped to -1..1; anything that is not a number, and NaN, count 0.
function Mando.numero(v)
	if type(v) ~= "number" or v ~= v then
		return 0
	end
	return math.clamp(v, -1, 1)
end

function Mando.distancia(r, rival)
	local dx, dz = rival.x - r.x, rival.z - r.z
	return sqrt(dx * dx + dz * dz)
end

-- Effects -------------------------------------------------------------------------------

-- Starts a timed effect for `segundos` (a running one is never shortened), or clears it.
function Mando.efecto(r, nombre, segundos)
	if segundos == nil then
		if r.efectos[nombre] ~= nil then
			r.efectos[nombre] = nil
			r.modelo:SetAttribute("Ef_" .. nombre, nil)
		end
		return
	end
	if type(segundos) ~= "number" or segundos ~= segundos then
		return
	end
	local fin = max(ahora() + segundos, r.efectos[nombre] or 0)
	r.efectos[nombre] = fin
	r.modelo:SetAttribute("Ef_" .. nombre, fin)
end

function Mando.con(r, nombre)
	local fin = r.efectos[nombre]
	return fin ~= nil and ahora() < fin
end

-- Forgets effects whose time is over, attribute included.
local function barrerEfectos(r, t)
	for nombre, fin in r.efectos do
		if t >= fin then
			r.efectos[nombre] = nil
			r.modelo:SetAttribute("Ef_" .. nombre, nil)
		end
	end
end

-- Health, charges, parts -------------------------------------------------------------------

local function publicarVida(r)
	r.modelo:SetAttribute("Vida", ceil(r.vida))
	r.modelo:SetAttribute("VidaMax", r.vidaMax)
end

-- Charges are published only when they cross a multiple of 5.
function Mando.cargar(r, rol, cuanto)
	local antes = r.carga[rol]
	if antes == nil or type(cuanto) ~= "number" or cuanto ~= cuanto then
		return
	end
	local ahoraCarga = math.clamp(antes + cuanto, 0, 100)
	r.carga[rol] = ahoraCarga
	if floor(ahoraCarga / 5) ~= floor(antes / 5) then
		r.modelo:SetAttribute("Carga_" .. rol, floor(ahoraCarga / 5) * 5)
	end
end

function Mando.cargarTodas(r, cuanto)
	for _, rol in Config.Roles do
		Mando.cargar(r, rol.id, cuanto)
	end
end

function Mando.curar(r, cuanto)
	if type(cuanto) ~= "number" or not (cuanto > 0) then
		return
	end
	r.vida = min(r.vidaMax, r.vida + cuanto)
	publicarVida(r)
end

-- Takes `dano` off the robot's health within its `tope` and charges both robots' abilities.
-- Returns the health actually lost.
local function aplicar(r, otro, dano)
	if r.practica or not (dano > 0) then
		return 0
	end
	local antes = r.vida
	r.vida = max(min(r.tope, r.vida), r.vida - dano)
	publicarVida(r)
	Mando.cargarTodas(r, dano * 0.04)
	if otro and otro ~= r then
		Mando.cargarTodas(otro, dano * 0.02)
	end
	return antes - r.vida
end

-- A blow on robot r from the robot `atacante` (nil when no robot strikes: the attacker's
-- factors count 1). A victim with "espejo" sends half of it back to a robot attacker once:
-- the returned half is applied as it is and is never mirrored again, so two mirrors cannot
-- bounce a blow between them. Returns the health the victim lost.
function Mando.herir(r, atacante, dano, perfora)
	if r.practica or type(dano) ~= "number" or not (dano > 0) then
		return 0
	end
	local pega, debil = 1, 1
	if atacante then
		pega = orden(atacante).pega
		debil = atacante.debil or 1
	end
	dano = dano * pega * orden(r).recibe * r.zelan.recibe * debil
	if atacante then
		if Mando.con(atacante, "sobrecarga") then
			dano *= 1.25
		end
		if Mando.con(atacante, "premio") then
			dano *= 1.2
		end
		if Mando.con(atacante, "fijado") then
			dano *= 1.12
		end
	end
	if Mando.con(r, "marcado") then
		dano *= 1.35
	end
	if Mando.con(r, "coraza") then
		dano *= 0.6
	end
	if Mando.con(r, "espejo") then
		if atacante and atacante ~= r then
			aplicar(atacante, r, dano * 0.5)
		end
		return 0
	end
	if escudoArriba(r) and not perfora then
		dano *= Config.Robot.Escudo
	end
	return aplicar(r, atacante, dano)
end

local PARTES = {}
for _, p in Config.Partes do
	PARTES[p.id] = true
end

local function publicarParte(r, id)
	r.modelo:SetAttribute("Parte_" .. id, ceil(r.partes[id]))
	r.modelo:SetAttribute("Rota_" .. id, r.rotas[id] == true)
end

-- Damages a part; true when it broke now.
function Mando.averiar(r, id, cuanto)
	if not PARTES[id] or r.practica or r.rotas[id] or Mando.con(r, "espejo") then
		return false
	end
	if type(cuanto) ~= "number" or not (cuanto > 0) then
		return false
	end
	if escudoArriba(r) then
		cuanto *= Config.Robot.Escudo
	end
	r.partes[id] = max(0, r.partes[id] - cuanto)
	local rompe = r.partes[id] <= 0
	if rompe then
		r.rotas[id] = true
		if id == "escudo" then
			ponerEscudo(r, false)
		elseif id == "lanzadores" then
			r.salva = nil
		end
	end
	publicarParte(r, id)
	return rompe
end

-- With `todas` every part is made whole; otherwise the worst one (broken first, then the
-- lowest) gains `cuanto`, working again from Config.Reparar.Funciona. True when something
-- needed repair.
function Mando.reparar(r, cuanto, todas)
	local peor
	for _, p in Config.Partes do
		local id = p.id
		if r.partes[id] < 100 or r.rotas[id] then
			if todas then
				r.partes[id] = 100
				r.rotas[id] = nil
				publicarParte(r, id)
			end
			if not peor or (r.rotas[id] and not r.rotas[peor])
				or (r.rotas[id] == r.rotas[peor] and r.partes[id] < r.partes[peor]) then
				peor = id
			end
		end
	end
	if not peor then
		return false
	end
	if not todas then
		local mas = if type(cuanto) == "number" and cuanto > 0 then cuanto else 0
		r.partes[peor] = min(100, r.partes[peor] + mas)
		if r.rotas[peor] and r.partes[peor] >= Config.Reparar.Funciona then
			r.rotas[peor] = nil
		end
		publicarParte(r, peor)
	end
	return true
end

-- Type, reset ------------------------------------------------------------------------------

function Mando.ponerZelan(r, id)
	local tipo = Zevozuv.PorId[id]
	if not tipo then
		return
	end
	r.zelan = tipo
	r.modelo:SetAttribute("Zelan", tipo.id)
end

-- Back to the start. Without `vida` the robot is a practice robot that takes no damage.
function Mando.reiniciar(r, vida, formato)
	local t = ahora()
	local base = r.inicio
	local frente = base.LookVector
	r.x, r.z = base.Position.X, base.Position.Z
	r.giro = rumbo(0, 0, frente.X, frente.Z)
	r.avance, r.lado = 0, 0
	r.vidaMax = vida or Config.Robot.Vida
	r.vida = r.vidaMax
	r.practica = vida == nil
	r.bateria = 100
	r.golpe, r.salva, r.gancho, r.enCola = nil, nil, false, nil
	r.impulso, r.embiste, r.tecnica, r.salto, r.jabalina = nil, nil, nil, nil, nil
	r.vImpulso = 95
	r.listaTecnica = t
	r.muro, r.otroMuro = false, 0
	r.tope = 0
	r.ex, r.ez, r.pulso = 0, 0, 0
	r.escaneo, r.reparo = t, t
	r.recargaSalva = nil
	r.formato = if formato and Config.Formatos[formato] then formato
		elseif r.formato and Config.Formatos[r.formato] then r.formato
		else 4
	r.escala = Config.Formatos[r.formato].escala

	local m = r.modelo
	for nombre in r.efectos do
		m:SetAttribute("Ef_" .. nombre, nil)
	end
	r.efectos = {}
	for _, p in Config.Partes do
		r.partes[p.id] = 100
		r.rotas[p.id] = nil
		publicarParte(r, p.id)
	end
	for _, rol in Config.Roles do
		r.carga[rol.id] = 0
		m:SetAttribute("Carga_" .. rol.id, 0)
	end

	m:SetAttribute("Lugar", lugar(r))
	m:SetAttribute("Formato", r.formato)
	for _, nombre in { "GolpeI", "GolpeD", "Salva", "Salto", "Tecnica" } do
		m:SetAttribute(nombre, -100)
	end
	m:SetAttribute("ListaTecnica", 0)
	m:SetAttribute("Escudo", false)
	m:SetAttribute("Energia", 1)
	m:SetAttribute("Orden", 1)
	m:SetAttribute("Bateria", 100)
	m:SetAttribute("Desacople", "no")
	publicarVida(r)
	r.publicado = { x = r.x, z = r.z, giro = r.giro }
	r.quieto = true
	r.enviar = t
end

-- A controller for the robot model `modelo` standing at `base`, of side `numero`; its type is
-- the `numero`-th of the list. The two sides' controllers become each other's `rival`.
function Mando.nuevo(modelo, base, numero)
	local r = {
		modelo = modelo,
		inicio = base,
		numero = numero,
		zelan = Zevozuv.Lista[numero] or Zevozuv.Lista[1],
		debil = 1,
		efectos = {},
		partes = {},
		rotas = {},
		carga = {},
	}
	Mando.ponerZelan(r, r.zelan.id)
	Mando.reiniciar(r)
	robots[numero] = r
	local rival = robots[3 - numero]
	if rival then
		r.rival = rival
		rival.rival = r
	end
	return r
end

-- A role went to a bot: what its holder was steering stops.
function Mando.soltar(r, rol)
	if rol == "Piloto" then
		r.avance, r.lado = 0, 0
	end
end

-- Salvos -----------------------------------------------------------------------------------

function Mando.recargaSalva(r)
	local base = if energia(r) == "Misiles" then Config.Robot.RecargaSalvaExtra else Config.Robot.RecargaSalva
	base *= orden(r).misiles
	if Mando.con(r, "sobrecarga") then
		base *= 0.6
	end
	return base
end

-- Starts a salvo of `cuantos` missiles: the launchers rise, the first leaves 0.8 s later,
-- then one every 0.14 s.
function Mando.salva(r, cuantos)
	local t = ahora()
	r.recargaSalva = Mando.recargaSalva(r)
	r.modelo:SetAttribute("Salva", t)
	r.modelo:SetAttribute("RecargaSalva", r.recargaSalva)
	r.salva = { proximo = t + 0.8, quedan = cuantos }
end

-- Punches ----------------------------------------------------------------------------------

local function golpear(r, lado)
	if r.rotas[BRAZO[lado]] or Mando.con(r, "aturdido") or r.tecnica or r.salto then
		return
	end
	local ataque = r.zelan[lado]
	local otro = r.zelan[LADOS[lado]]
	local recarga = ataque.recarga
	if energia(r) == "Puños" then
		recarga *= Config.Robot.RecargaExtra
	end
	if Mando.con(r, "sobrecarga") then
		recarga *= 0.7
	end
	local t = ahora()
	local m = r.modelo
	if t - (m:GetAttribute("Golpe" .. lado) or -100) < recarga then
		return
	end
	-- One arm at a time: the second leaves while the first returns, so it waits for it.
	local otroDesde = m:GetAttribute("Golpe" .. LADOS[lado]) or -100
	if t - otroDesde < 0.6 * otro.dura then
		r.enCola = { lado = lado, cuando = otroDesde + 0.6 * otro.dura }
		return
	end
	r.enCola = nil
	m:SetAttribute("Golpe" .. lado, t)
	r.golpe = { cuando = t + ataque.impacto, ataque = ataque, lado = lado }
	if ataque.avanza then
		r.impulso = t + ataque.impacto
		r.vImpulso = ataque.avanza
	end
end

-- Robot actions, each for the holder of its role. Requests reach a robot only through this
-- table: action names from clients never index the module itself.
local function accion(rol, hacer)
	return table.freeze({ rol = rol, hacer = hacer })
end

Mando.Acciones = table.freeze({
	mover = accion("Piloto", function(r, a, b)
		r.avance = Mando.numero(a)
		r.lado = Mando.numero(b)
	end),
	golpeI = accion("Combate", function(r)
		golpear(r, "I")
	end),
	golpeD = accion("Combate", function(r)
		golpear(r, "D")
	end),
	tecnica = accion("Combate", function(r)
		if Mando.alTecnica and r.rival then
			Mando.alTecnica(r, r.rival)
		end
	end),
	misiles = accion("Misiles", function(r)
		if r.rotas.lanzadores or Mando.con(r, "apagado") or Mando.con(r, "aturdido") then
			return
		end
		local desde = r.modelo:GetAttribute("Salva") or -100
		if ahora() - desde < (r.recargaSalva or 0) then
			return
		end
		Mando.salva(r, Config.Robot.Salva)
	end),
	escudo = accion("Escudos", function(r)
		if escudoArriba(r) then
			ponerEscudo(r, false)
		elseif r.bateria > 15 and not r.rotas.escudo and not Mando.con(r, "apagado") then
			ponerEscudo(r, true)
		end
	end),
	energia = accion("Ingenieria", function(r)
		local i = r.modelo:GetAttribute("Energia") or 1
		r.modelo:SetAttribute("Energia", i % #Config.Energias + 1)
	end),
	escaneo = accion("Sensores", function(r)
		local t = ahora()
		if t < r.escaneo then
			return
		end
		r.escaneo = t + 8
		r.modelo:SetAttribute("Escaneo", t)
		Mando.efecto(r, "interferido")
		Mando.efecto(r, "fijado", 3)
	end),
	reparar = accion("Reparacion", function(r)
		local t = ahora()
		if t < r.reparo then
			return
		end
		if Mando.reparar(r, Config.Reparar.Cuanto) then
			r.reparo = t + Config.Reparar.Cada
			r.modelo:SetAttribute("Reparo", t)
		end
	end),
	orden = accion("Capitan", function(r)
		local i = r.modelo:GetAttribute("Orden") or 1
		r.modelo:SetAttribute("Orden", i % #Config.Ordenes + 1)
	end),
})

-- Moving -----------------------------------------------------------------------------------

local function publicar(r, t)
	if t < r.enviar then
		return
	end
	r.enviar = t + PUBLICAR
	local m = r.modelo
	m:SetAttribute("Bateria", floor(r.bateria / 5) * 5)
	local p = r.publicado
	local movio = r.x ~= p.x or r.z ~= p.z or abs(envolver(r.giro - p.giro)) > 1e-5
	if movio or not r.quieto then
		m:SetAttribute("Lugar", lugar(r))
		p.x, p.z, p.giro = r.x, r.z, r.giro
		r.quieto = not movio
	end
	barrerEfectos(r, t)
end

-- One server step of a robot: turn, walk, charge, jump, battery, publishing, then the pending
-- punch and salvo. Returns the resolved punch ({ ataque, lado, conecta, dano, demoledor }) or
-- nil, and the number of a missile to launch or nil.
function Mando.avanzar(r, rival, dt)
	rival = rival or r.rival
	local t = ahora()

	-- 1. Always turn toward the rival.
	if rival and (rival.x ~= r.x or rival.z ~= r.z) then
		local falta = envolver(rumbo(r.x, r.z, rival.x, rival.z) - r.giro)
		local paso = math.rad(Config.Robot.Giro) * dt
		r.giro = envolver(r.giro + math.clamp(falta, -paso, paso))
	end

	local sinG, cosG = sin(r.giro), cos(r.giro)
	if r.impulso and t >= r.impulso then
		r.impulso = nil
	end

	if r.salto then
		-- 6. The jump flies from the take-off point to beside the rival.
		local s = r.salto
		local f = math.clamp((t - s.inicio) / max(1e-6, s.fin - s.inicio), 0, 1)
		if rival then
			local dx, dz = s.x - rival.x, s.z - rival.z
			local d = sqrt(dx * dx + dz * dz)
			local ux, uz
			if d > 1e-6 then
				ux, uz = dx / d, dz / d
			else
				ux, uz = sinG, cosG -- behind the rival, on this robot's side
			end
			local queda = min(d, Config.Robot.Separacion * r.escala * 1.04)
			local tx, tz = rival.x + ux * queda, rival.z + uz * queda
			r.x = s.x + (tx - s.x) * f
			r.z = s.z + (tz - s.z) * f
		end
		if f >= 1 then
			r.salto = nil
		end
	else
		-- 2. Stick or charge.
		local fwd, side, rapidez = 0, 0, 0
		if not Mando.con(r, "aturdido") then
			if r.impulso then
				fwd, rapidez = 1, r.vImpulso
			else
				fwd, side = r.avance or 0, r.lado or 0
				local largo = sqrt(fwd * fwd + side * side)
				if largo > 1 then
					fwd, side = fwd / largo, side / largo
				end
				rapidez = if energia(r) == "Piernas" then Config.Robot.VelocidadExtra else Config.Robot.Velocidad
				rapidez *= orden(r).anda * r.zelan.anda
				if r.tecnica then
					rapidez *= 0.4
				end
				if r.rotas.piernas or Mando.con(r, "clavado") then
					rapidez *= 0.22
				elseif Mando.con(r, "propulsores") then
					rapidez *= 1.6
				end
			end
		end

		-- 3. Walk, plus the push, which decays.
		local nx = r.x + ((-sinG * fwd + cosG * side) * rapidez + r.ex) * dt
		local nz = r.z + ((-cosG * fwd - sinG * side) * rapidez + r.ez) * dt
		local decae = exp(-3 * dt)
		r.ex *= decae
		r.ez *= decae
		if r.ex * r.ex + r.ez * r.ez < 0.25 then
			r.ex, r.ez = 0, 0
		end

		-- 4. The ring wall.
		local radio = Config.Robot.Radio
		local lejos = sqrt(nx * nx + nz * nz)
		if lejos > radio then
			local ux, uz = nx / lejos, nz / lejos
			nx, nz = ux * radio, uz * radio
			if r.ex * ux + r.ez * uz > Zevozuv.Muro.velocidad then
				r.muro = true
				r.ex, r.ez = 0, 0
			end
		end

		-- 5. Never closer than the separation, unless backing away.
		local permitido = true
		if rival then
			local cerca = Config.Robot.Separacion * r.escala
			local dNueva = sqrt((rival.x - nx) ^ 2 + (rival.z - nz) ^ 2)
			if dNueva < cerca and dNueva < Mando.distancia(r, rival) then
				permitido = false
			end
		end
		if permitido then
			r.x, r.z = nx, nz
		end
	end

	-- 7. Shield battery.
	if escudoArriba(r) then
		r.bateria -= Config.Robot.Gasto * dt
		if r.bateria <= 0 then
			r.bateria = 0
			ponerEscudo(r, false)
		end
	else
		local carga = if energia(r) == "Escudos" then Config.Robot.CargaExtra else Config.Robot.Carga
		r.bateria = min(100, r.bateria + carga * dt)
	end

	-- 8. Publishing.
	publicar(r, t)

	-- 9. The pending punch; a punch waiting for the other arm leaves now.
	local cola = r.enCola
	if cola and t >= cola.cuando then
		r.enCola = nil
		golpear(r, cola.lado)
	end
	local resultado
	local golpe = r.golpe
	if golpe and t >= golpe.cuando then
		r.golpe = nil
		local ataque = golpe.ataque
		local espada = Mando.con(r, "espada")
		local d = if rival then Mando.distancia(r, rival) / r.escala else math.huge
		local alcance = Config.Robot.Alcance * ataque.alcance * (if espada then 1.15 else 1)
		local dano = ataque.dano
		if ataque.cerca and d < 64 then
			dano *= ataque.cerca
		elseif ataque.tiros and d > 0.65 * alcance then
			dano *= 0.75
		end
		local conecta = false
		if rival and d <= alcance and not rival.salto then
			local falta = 0
			if rival.x ~= r.x or rival.z ~= r.z then
				falta = envolver(rumbo(r.x, r.z, rival.x, rival.z) - r.giro)
			end
			conecta = abs(falta) <= math.rad(ataque.abierto)
		end
		local demoledor = false
		dano *= if espada then 1.7 else 1
		if conecta and r.gancho then
			dano += Config.Robot.Demoledor
			demoledor = true
			r.gancho = false
		end
		resultado = { ataque = ataque, lado = golpe.lado, conecta = conecta, dano = dano, demoledor = demoledor }
	end

	-- 10. The pending salvo.
	local misil
	local salva = r.salva
	if salva and t >= salva.proximo then
		misil = salva.quedan
		salva.quedan -= 1
		salva.proximo = t + 0.14
		if salva.quedan <= 0 then
			r.salva = nil
		end
	end
	return resultado, misil
end

return Mando
